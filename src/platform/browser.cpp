// SPDX-License-Identifier: GPL-3.0-or-later
// Emscripten's SDL 1.2 in the browser. Every surface is a canvas of 32-bit
// RGBA pixels (red in the low byte), and a blit is the canvas drawing one
// canvas onto another, which honours alpha but knows no colour key. So a
// colour key is made once, when it is set: the pixels that hold the key get
// alpha 0, on the canvas itself. After a blit onto any surface but the
// screen this SDL copies the whole canvas to memory, for code that reads
// pixels there; a sprite's region is drawn without that copy, since nothing
// reads a sprite's memory. The two work on SDL's own record of the surface
// (SDL.surfaces), as its blit does. Every surface is already in the one
// format there is, so the display-format "copy" is the surface itself with
// one more reference: the caller's SDL_FreeSurface of the original drops
// that reference and leaves the canvas to the copy, which spares a canvas
// and a drawing per sprite.
// This SDL has no event filter and queues every event, so the pump takes
// them all out of the queue and hands each to the game's filter: as on the
// desktop, the input state changes only inside a pump, and a press and its
// release that arrive together are seen in the same pump.
//
// The browser's page cannot answer, nor draw, while the program runs, and
// Lighthouse counts every stretch of more than 50 ms on a phone four times
// slower as blocking the page; give_way pauses the program (Asyncify
// unwinds it) whenever it has run for 4 ms since, and wakes it in the
// page's next task: through scheduler.yield where the browser has it,
// otherwise a message to itself. A timer of 0 ms would do the same, but
// browsers hold back a timer set from a timer's task, after a few of them,
// for 4 ms: as long as the work itself. The start up to the first board
// runs in one stretch, though: about 10 ms on a 2-core machine, the
// runtime's own start included, which Lighthouse's phone, four times
// slower, counts as at most a few tens of milliseconds of blocking; each
// pause in it let the page run a frame of its own first and put the board
// a few milliseconds later.
//
// A page whose program wakes every frame to find nothing to do keeps the
// browser busy for nothing (a timer, an unwinding and a rewinding of the
// program's stack, twenty times a second). So a loop that only waits for
// the player sleeps until the page sees a key, pointer or touch event, or
// the page is hidden. The page's own listeners, on the window before
// SDL's, mark that input has come; the wake-up follows in a task of its
// own, after SDL's listeners have queued the event for the pump.
//
// The game takes the pointer's position from motion events alone. A mouse
// moves before it presses, but a finger touches down where it likes: this
// SDL turns a touch into a press and a release at the finger with no motion
// before them. So a button event away from the last position the filter saw
// is preceded by a motion event to its place.
//
// What the program tells assistive technology goes to the page's
// Module.flipDescribe (web/access.js), when the page has one: plain
// objects of numbers, handed over at once, so that the page sees every
// event in the order the game made them.
#include "platform/platform.h"

#include <emscripten.h>

namespace {

event_filter_fn installed_filter = nullptr;

constexpr double longest_stretch_ms = 4;
// emscripten_get_now() when give_way last returned.
double stretch_start = 0;
// Whether show_drawing has let the page show the program's drawing yet.
bool drawing_shown = false;

constexpr Uint32 colour_bits = 0x00FFFFFF;

// The pointer's position in the last motion event the filter saw.
bool pointer_seen = false;
Sint32 pointer_x = 0;
Sint32 pointer_y = 0;

void hand_to_filter(SDL_Event* event)
{
    if (event->type == SDL_MOUSEMOTION) {
        pointer_seen = true;
        pointer_x = event->motion.x;
        pointer_y = event->motion.y;
    }
    if (installed_filter != nullptr)
        installed_filter(event);
}

void move_pointer_to(Sint32 x, Sint32 y)
{
    if (pointer_seen && x == pointer_x && y == pointer_y)
        return;
    SDL_Event motion{};
    motion.motion.type = SDL_MOUSEMOTION;
    motion.motion.x = x;
    motion.motion.y = y;
    motion.motion.xrel = pointer_seen ? x - pointer_x : 0;
    motion.motion.yrel = pointer_seen ? y - pointer_y : 0;
    hand_to_filter(&motion);
}

// Draws the w x h region at (x, y) of the source's canvas at the top left
// of the target's, with the source's alpha, as this SDL's blit does.
EM_JS(void, draw_region, (SDL_Surface* source, int x, int y, int w, int h, SDL_Surface* target), {
  var from = SDL.surfaces[source];
  var to = SDL.surfaces[target];
  to.ctx.globalAlpha = from.alpha / 255;
  to.ctx.drawImage(from.canvas, x, y, w, h, 0, 0, w, h);
  to.ctx.globalAlpha = 1;
});

// Gives the pixels of the surface's canvas whose colour bits equal the
// key's the value 0 (transparent), and the copy in memory too if it has
// one. A surface without such pixels is left as it is.
EM_JS(void, clear_key_pixels, (SDL_Surface* surface, Uint32 key, Uint32 colour_mask), {
  var data = SDL.surfaces[surface];
  var image = data.ctx.getImageData(0, 0, data.width, data.height);
  var pixels = new Uint32Array(image.data.buffer);
  var colour = key & colour_mask;
  var cleared = false;
  for (var i = 0; i < pixels.length; ++i) {
    if ((pixels[i] & colour_mask) === colour) {
      pixels[i] = 0;
      cleared = true;
    }
  }
  if (!cleared) return;
  data.ctx.putImageData(image, 0, 0);
  if (data.buffer) HEAPU8.set(image.data, data.buffer);
});

// Module.flipInput holds whether input came since the last pump, and the
// wake-up of a sleeping wait_for_system_input.
EM_JS(void, watch_input, (), {
  var input = Module.flipInput = { arrived: false, wake: null };
  var note = function() {
    input.arrived = true;
    if (input.wake) setTimeout(input.wake, 0);
    input.wake = null;
  };
  ['keydown', 'keyup', 'mousedown', 'mouseup', 'mousemove', 'touchstart', 'touchmove', 'touchend',
   'touchcancel', 'pagehide'].forEach(function(type) {
    window.addEventListener(type, note, { capture: true, passive: true });
  });
});

EM_ASYNC_JS(void, yield_to_page, (), {
  if (!Module.flipYield) {
    if (typeof scheduler === 'object' && typeof scheduler.yield === 'function') {
      Module.flipYield = function() { return scheduler.yield(); };
    } else {
      var channel = new MessageChannel();
      var woken = [];
      channel.port1.onmessage = function() { woken.shift()(); };
      Module.flipYield = function() {
        return new Promise(function(resolve) {
          woken.push(resolve);
          channel.port2.postMessage(0);
        });
      };
    }
  }
  await Module.flipYield();
});

// Resumes once the page has painted a frame, in the task after it; at once
// when the page is hidden and paints none.
EM_ASYNC_JS(void, wait_for_frame, (), {
  if (document.hidden) return;
  await new Promise(function(resolve) {
    requestAnimationFrame(function() {
      setTimeout(resolve, 0);
    });
  });
});

EM_JS(void, forget_input, (), {
  if (Module.flipInput) Module.flipInput.arrived = false;
});

EM_ASYNC_JS(void, sleep_until_input, (Uint32 longest_ms), {
  var input = Module.flipInput;
  if (!input || input.arrived) return;
  await new Promise(function(resolve) {
    var timer = setTimeout(function() {
      input.wake = null;
      resolve();
    }, longest_ms);
    input.wake = function() {
      clearTimeout(timer);
      resolve();
    };
  });
});

EM_JS(void, hand_screen_places, (const Sint32* places), {
  var describe = Module.flipDescribe;
  var p = HEAP32.subarray(places >> 2, (places >> 2) + 12);
  if (describe) describe.screen({ width: p[0], height: p[1], cellSize: p[2], boardCells: p[3], barY: p[4],
    barHeight: p[5], firstKind: [p[6], p[7]], start: [p[8], p[9]], secondKind: [p[10], p[11]] });
});

EM_JS(void, hand_position, (Sint32 phase, const Sint32* cells, const Uint8* legal, Sint32 side, bool person_waits,
                            Sint32 last_x, Sint32 last_y, Sint32 first_looks, Sint32 second_looks), {
  var describe = Module.flipDescribe;
  if (describe) describe.position({ phase: ['menu', 'turn', 'result'][phase],
    cells: Array.from(HEAP32.subarray(cells >> 2, (cells >> 2) + 64)),
    legal: Array.from(HEAPU8.subarray(legal, legal + 64), Boolean),
    side: side, personWaits: Boolean(person_waits), last: last_x < 0 ? null : { x: last_x, y: last_y },
    looksAhead: [first_looks, second_looks] });
});

EM_JS(void, hand_move, (Sint32 side, Sint32 x, Sint32 y, Sint32 flipped), {
  var describe = Module.flipDescribe;
  if (describe) describe.event({ type: 'move', side: side, x: x, y: y, flipped: flipped });
});

EM_JS(void, hand_pass, (Sint32 side), {
  var describe = Module.flipDescribe;
  if (describe) describe.event({ type: 'pass', side: side });
});

EM_JS(void, hand_result, (Sint32 first, Sint32 second), {
  var describe = Module.flipDescribe;
  if (describe) describe.event({ type: 'result', first: first, second: second });
});

} // namespace

void describe_screen(const screen_places& places)
{
    static_assert(sizeof(screen_places) == 12 * sizeof(Sint32), "the page reads the places as 12 numbers");
    hand_screen_places(&places.width);
}

void describe_position(const position_view& v)
{
    hand_position(static_cast<Sint32>(v.phase), v.cells, v.legal, v.side, v.person_waits, v.last_x, v.last_y,
                  v.looks_ahead[0], v.looks_ahead[1]);
}

void describe_move(Sint32 side, Sint32 x, Sint32 y, Sint32 flipped)
{
    hand_move(side, x, y, flipped);
}

void describe_pass(Sint32 side)
{
    hand_pass(side);
}

void describe_result(Sint32 first, Sint32 second)
{
    hand_result(first, second);
}

void copy_region(SDL_Surface* source, SDL_Rect* region, SDL_Surface* target)
{
    if (source == nullptr || target == nullptr || region->w == 0 || region->h == 0)
        return;
    draw_region(source, region->x, region->y, region->w, region->h, target);
}

void set_colour_key(SDL_Surface* surface, Uint32, Uint32 key)
{
    if (surface == nullptr || surface->format->BytesPerPixel != 4)
        return;
    clear_key_pixels(surface, key, colour_bits);
}

SDL_Surface* display_format(SDL_Surface* surface)
{
    ++surface->refcount;
    return surface;
}

void install_event_filter(event_filter_fn filter)
{
    if (installed_filter == nullptr && filter != nullptr)
        watch_input();
    installed_filter = filter;
}

void pump_system_events(SDL_Event* buffer)
{
    forget_input();
    while (SDL_PollEvent(buffer)) {
        if (buffer->type == SDL_MOUSEBUTTONDOWN || buffer->type == SDL_MOUSEBUTTONUP)
            move_pointer_to(buffer->button.x, buffer->button.y);
        hand_to_filter(buffer);
    }
}

void give_way()
{
    if (!drawing_shown || emscripten_get_now() - stretch_start < longest_stretch_ms)
        return;
    yield_to_page();
    stretch_start = emscripten_get_now();
}

void show_drawing()
{
    drawing_shown = true;
    wait_for_frame();
    stretch_start = emscripten_get_now();
}

void wait_for_system_input(Uint32 longest_ms)
{
    sleep_until_input(longest_ms);
}
