// SPDX-License-Identifier: GPL-3.0-or-later
// The script's steps in a queue, and the two SDL functions that this test
// program defines in place of SDL's own: both call SDL's after (found with
// dlsym(RTLD_NEXT)).
#include "scripted_input.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <deque>
#include <dlfcn.h>
#include <utility>

#include "app/input.h"

namespace script {

namespace {

struct step {
    std::function<bool()> condition;
    std::function<void()> action;
    std::string what;
    // A release after the last press may never be pumped: the loop that
    // took the press may have returned.
    bool release = false;
};

struct alpha_call {
    const SDL_Surface* surface;
    int alpha;
};

constexpr Uint32 longest_script_ms = 120000;

std::deque<step>& steps()
{
    static std::deque<step> queue;
    return queue;
}

std::vector<alpha_call>& alpha_calls()
{
    static std::vector<alpha_call> calls;
    return calls;
}

Uint32& started_at()
{
    static Uint32 ticks = 0;
    return ticks;
}

bool& gave_up()
{
    static bool flag = false;
    return flag;
}

SDL_Event mouse_event(Uint8 type)
{
    SDL_Event e{};
    e.type = type;
    return e;
}

// The next step, when its condition holds; after too long, hard quits.
void run_script()
{
    if (steps().empty())
        return;
    if (SDL_GetTicks() - started_at() > longest_script_ms) {
        if (!gave_up())
            ADD_FAILURE() << "the script stood still; waiting for: " << waiting_for();
        gave_up() = true;
        quit_request = 2;
        // Loops that ignore even hard quits would hold the test until its
        // timeout: end the process, failed, a minute later.
        if (SDL_GetTicks() - started_at() > longest_script_ms + 60000) {
            std::fprintf(stderr, "the loops ignored hard quit requests for a minute\n");
            std::_Exit(1);
        }
        return;
    }
    step& next = steps().front();
    if (!next.condition())
        return;
    const std::function<void()> action = std::move(next.action);
    steps().pop_front();
    action();
}

} // namespace

void reset()
{
    steps().clear();
    alpha_calls().clear();
    started_at() = SDL_GetTicks();
    gave_up() = false;
}

void then(std::function<void()> action)
{
    steps().push_back({[] { return true; }, std::move(action), "a step"});
}

void when(std::function<bool()> condition, const std::string& what, std::function<void()> action)
{
    steps().push_back({std::move(condition), std::move(action), what});
}

// A step that lets go of what the step before it pressed.
void then_release(std::function<void()> action)
{
    steps().push_back({[] { return true; }, std::move(action), "a release", true});
}

void idle(int n)
{
    for (int i = 0; i < n; ++i)
        then([] {});
}

void send_motion(int x, int y)
{
    SDL_Event e = mouse_event(SDL_MOUSEMOTION);
    e.motion.x = static_cast<Uint16>(x);
    e.motion.y = static_cast<Uint16>(y);
    event_filter(&e);
}

void send_button(bool down, Uint8 button)
{
    SDL_Event e = mouse_event(down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP);
    e.button.button = button;
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    event_filter(&e);
}

void send_key(bool down, SDLKey key)
{
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.sym = key;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    event_filter(&e);
}

void move_to(int x, int y)
{
    then([x, y] { send_motion(x, y); });
}

void click(int x, int y, Uint8 button)
{
    then([x, y, button] {
        send_motion(x, y);
        send_button(true, button);
    });
    then_release([button] { send_button(false, button); });
}

void tap(int x, int y)
{
    then([x, y] {
        send_motion(x, y);
        send_button(true, SDL_BUTTON_LEFT);
        send_button(false, SDL_BUTTON_LEFT);
    });
}

void keys(std::initializer_list<SDLKey> held)
{
    const std::vector<SDLKey> list(held);
    then([list] {
        for (SDLKey k : list)
            send_key(true, k);
    });
    then_release([list] {
        for (auto k = list.rbegin(); k != list.rend(); ++k)
            send_key(false, *k);
    });
}

void close_window()
{
    then([] {
        SDL_Event e{};
        e.type = SDL_QUIT;
        event_filter(&e);
    });
}

bool finished()
{
    for (const step& s : steps()) {
        if (!s.release)
            return false;
    }
    return true;
}

std::string waiting_for()
{
    for (const step& s : steps()) {
        if (!s.release)
            return s.what;
    }
    return "nothing";
}

std::vector<int> alphas_of(const SDL_Surface* surface)
{
    std::vector<int> out;
    for (const alpha_call& call : alpha_calls()) {
        if (call.surface == surface)
            out.push_back(call.alpha);
    }
    return out;
}

} // namespace script

extern "C" int SDL_PollEvent(SDL_Event* event)
{
    using poll_fn = int (*)(SDL_Event*);
    static const auto sdl_poll = reinterpret_cast<poll_fn>(dlsym(RTLD_NEXT, "SDL_PollEvent"));
    const int result = sdl_poll(event);
    script::run_script();
    return result;
}

extern "C" int SDL_SetAlpha(SDL_Surface* surface, Uint32 flag, Uint8 alpha)
{
    using alpha_fn = int (*)(SDL_Surface*, Uint32, Uint8);
    static const auto sdl_set_alpha = reinterpret_cast<alpha_fn>(dlsym(RTLD_NEXT, "SDL_SetAlpha"));
    script::alpha_calls().push_back({surface, alpha});
    return sdl_set_alpha(surface, flag, alpha);
}
