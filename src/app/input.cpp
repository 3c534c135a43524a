// SPDX-License-Identifier: GPL-3.0-or-later
// The event filter that keeps the global input state, the pump with its
// held-back tap releases, and frame pacing. Both the pump and the pacing end
// the program after a terminating signal (host/stop_signal.h).
#include "app/input.h"

#include <vector>

#include "host/display_loss.h"
#include "host/stop_signal.h"
#include "platform/platform.h"

uint8_t quit_request = 0;
uint8_t alt_down = 0;
int32_t mouse_x = 0;
int32_t mouse_y = 0;
int32_t mouse_button = 0;
SDL_Event event_buffer;
uint32_t last_frame_ticks = SDL_GetTicks();

namespace {

constexpr uint32_t frame_period_ms = 50;
constexpr uint32_t longest_rest_ms = 1000;

// A left or right press has been recorded since the current pump began.
bool pressed_in_pump = false;
// Mouse events that arrived after a tap's release in the current pump, in
// order, the release first; begin_pump records them. Consecutive motion
// events keep only the last, since only the last position counts.
std::vector<SDL_Event> held_mouse_events;

void record_key_down(SDLKey key)
{
    switch (key) {
    case SDLK_ESCAPE:
        quit_request = 1;
        break;
    case SDLK_LALT:
        alt_down = 1;
        break;
    case SDLK_x:
    case SDLK_q:
    case SDLK_F4:
        if (alt_down == 1)
            quit_request = 2;
        break;
    default:
        break;
    }
}

void record_button_down(Uint8 button)
{
    if (button == SDL_BUTTON_LEFT)
        mouse_button = 1;
    else if (button == SDL_BUTTON_RIGHT)
        mouse_button = 2;
    else
        return;
    pressed_in_pump = true;
}

void hold_mouse_event(const SDL_Event& event)
{
    if (event.type == SDL_MOUSEMOTION && !held_mouse_events.empty() && held_mouse_events.back().type == SDL_MOUSEMOTION)
        held_mouse_events.back() = event;
    else
        held_mouse_events.push_back(event);
}

// A release in the pump of its press is held back, so that the loops see the
// press once; so is everything the mouse does after it until the next pump.
void record_mouse_event(const SDL_Event& event)
{
    const bool tap_shown = !held_mouse_events.empty();
    if (tap_shown || (event.type == SDL_MOUSEBUTTONUP && pressed_in_pump)) {
        hold_mouse_event(event);
        return;
    }
    switch (event.type) {
    case SDL_MOUSEMOTION:
        mouse_x = event.motion.x;
        mouse_y = event.motion.y;
        break;
    case SDL_MOUSEBUTTONDOWN:
        record_button_down(event.button.button);
        break;
    default:
        mouse_button = 0;
        break;
    }
}

} // namespace

int event_filter(const SDL_Event* event)
{
    switch (event->type) {
    case SDL_KEYDOWN:
        record_key_down(event->key.keysym.sym);
        return 0;
    case SDL_KEYUP:
        if (event->key.keysym.sym == SDLK_LALT)
            alt_down = 0;
        return 0;
    case SDL_MOUSEMOTION:
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        record_mouse_event(*event);
        return 0;
    case SDL_QUIT:
        // On Wayland a lost compositor comes as this request too.
        end_if_display_lost();
        quit_request = 2;
        return 1;
    default:
        return 1;
    }
}

void begin_pump()
{
    pressed_in_pump = false;
    std::vector<SDL_Event> held;
    held.swap(held_mouse_events);
    for (const SDL_Event& event : held)
        record_mouse_event(event);
}

void pump_events()
{
    begin_pump();
    pump_system_events(&event_buffer);
    end_on_stop_signal();
}

void rest_until_input()
{
    if (held_mouse_events.empty())
        wait_for_system_input(longest_rest_ms);
}

uint32_t frame_delay(uint32_t now, uint32_t last)
{
    const uint32_t elapsed = now - last;
    return elapsed < frame_period_ms ? frame_period_ms - elapsed : 0;
}

void frame_wait()
{
    const uint32_t now = SDL_GetTicks();
    const uint32_t delay = frame_delay(now, last_frame_ticks);
    if (delay > 0)
        SDL_Delay(delay);
    last_frame_ticks = now;
    end_on_stop_signal();
}
