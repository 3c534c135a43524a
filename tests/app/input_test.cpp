// SPDX-License-Identifier: GPL-3.0-or-later
// The event filter against the input state it records, and the frame pacing
// arithmetic. Events are built as SDL_Event records and handed to the filter
// directly; each case starts from a known input state.
#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "app/input.h"

namespace {

// SDL_Event is a union whose members begin with the type byte, so e.type and e.key.type share
// storage. The modifier state in keysym is not filled in, so a case that needs Alt has to send the
// Alt key itself.
SDL_Event key_event(Uint8 type, SDLKey key)
{
    SDL_Event e{};
    e.type = type;
    e.key.type = type;
    e.key.keysym.sym = key;
    return e;
}

SDL_Event key_down(SDLKey key)
{
    return key_event(SDL_KEYDOWN, key);
}
SDL_Event key_up(SDLKey key)
{
    return key_event(SDL_KEYUP, key);
}

// Takes Uint16 like the event's own fields, so a case can pass 65535 and 40000 and check that they
// arrive as positive 32-bit positions.
SDL_Event motion(Uint16 x, Uint16 y)
{
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

SDL_Event button(Uint8 type, Uint8 which, Uint16 x = 0, Uint16 y = 0)
{
    SDL_Event e{};
    e.type = type;
    e.button.type = type;
    e.button.button = which;
    e.button.x = x;
    e.button.y = y;
    return e;
}

SDL_Event plain(Uint8 type)
{
    SDL_Event e{};
    e.type = type;
    return e;
}

// A snapshot of the five input globals, read by current_state and written by set_state. In the
// tables quit is 0 for none, 1 for soft and 2 for hard; button is 0 for none, 1 for left and 2 for
// right.
struct input_state {
    uint8_t quit;
    uint8_t alt;
    int32_t x;
    int32_t y;
    int32_t button;
};

bool operator==(const input_state& a, const input_state& b)
{
    return a.quit == b.quit && a.alt == b.alt && a.x == b.x && a.y == b.y && a.button == b.button;
}

// Lets GoogleTest print both states of a failed comparison. The uint8_t fields are cast to int
// because a stream would write them as characters.
std::ostream& operator<<(std::ostream& os, const input_state& s)
{
    return os << "{quit " << int(s.quit) << ", alt " << int(s.alt) << ", x " << s.x << ", y " << s.y << ", button "
              << s.button << "}";
}

input_state current_state()
{
    return {quit_request, alt_down, mouse_x, mouse_y, mouse_button};
}

// begin_pump has to come before the assignments: it can apply input held back from an earlier
// pump, which would otherwise overwrite the state set here.
void set_state(const input_state& s)
{
    begin_pump(); // each case starts a pump of its own
    quit_request = s.quit;
    alt_down = s.alt;
    mouse_x = s.x;
    mouse_y = s.y;
    mouse_button = s.button;
}

struct filter_case {
    const char* name;
    input_state before;
    std::vector<SDL_Event> events;
    input_state after;
    int last_result; // the filter's result for the last event
};

const input_state idle{0, 0, 0, 0, 0};

// The events of a row run in order within one pump, so the state builds up. For "left alt with x"
// the first key sets alt to 1 and the second then sets quit to 2, giving {2, 1, 0, 0, 0}. With x
// first, alt is still 0 when x arrives, so quit stays 0.
std::vector<filter_case> filter_cases()
{
    return {
        {"escape is a soft quit", idle, {key_down(SDLK_ESCAPE)}, {1, 0, 0, 0, 0}, 0},
        {"escape replaces a hard quit", {2, 0, 0, 0, 0}, {key_down(SDLK_ESCAPE)}, {1, 0, 0, 0, 0}, 0},
        {"left alt held", idle, {key_down(SDLK_LALT)}, {0, 1, 0, 0, 0}, 0},
        {"left alt released", {0, 1, 0, 0, 0}, {key_up(SDLK_LALT)}, idle, 0},
        {"left alt with x", idle, {key_down(SDLK_LALT), key_down(SDLK_x)}, {2, 1, 0, 0, 0}, 0},
        {"left alt with q", idle, {key_down(SDLK_LALT), key_down(SDLK_q)}, {2, 1, 0, 0, 0}, 0},
        {"left alt with f4", idle, {key_down(SDLK_LALT), key_down(SDLK_F4)}, {2, 1, 0, 0, 0}, 0},
        {"x alone", idle, {key_down(SDLK_x)}, idle, 0},
        {"q alone", idle, {key_down(SDLK_q)}, idle, 0},
        {"f4 alone", idle, {key_down(SDLK_F4)}, idle, 0},
        {"right alt does not count", idle, {key_down(SDLK_RALT), key_down(SDLK_x)}, idle, 0},
        {"x before alt records nothing", idle, {key_down(SDLK_x), key_down(SDLK_LALT)}, {0, 1, 0, 0, 0}, 0},
        {"alt released before x", idle, {key_down(SDLK_LALT), key_up(SDLK_LALT), key_down(SDLK_x)}, idle, 0},
        {"releasing x keeps alt", idle, {key_down(SDLK_LALT), key_up(SDLK_x)}, {0, 1, 0, 0, 0}, 0},
        {"other keys change nothing", {1, 1, 5, 6, 1}, {key_down(SDLK_a), key_up(SDLK_a)}, {1, 1, 5, 6, 1}, 0},
        {"motion sets the pointer", idle, {motion(319, 359)}, {0, 0, 319, 359, 0}, 0},
        {"motion widens unsigned 16-bit", idle, {motion(65535, 40000)}, {0, 0, 65535, 40000, 0}, 0},
        {"left press", idle, {button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT)}, {0, 0, 0, 0, 1}, 0},
        {"right press", idle, {button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT)}, {0, 0, 0, 0, 2}, 0},
        {"middle press records nothing", idle, {button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_MIDDLE)}, idle, 0},
        {"wheel press records nothing", idle, {button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_WHEELUP)}, idle, 0},
        {"left then right leaves right",
         idle,
         {button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT), button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT)},
         {0, 0, 0, 0, 2},
         0},
        {"middle release clears a press", {0, 0, 0, 0, 1}, {button(SDL_MOUSEBUTTONUP, SDL_BUTTON_MIDDLE)}, idle, 0},
        {"wheel step clears a press", {0, 0, 0, 0, 2}, {button(SDL_MOUSEBUTTONUP, SDL_BUTTON_WHEELDOWN)}, idle, 0},
        {"button position is not used",
         idle,
         {button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 200, 300)},
         {0, 0, 0, 0, 1},
         0},
        {"window close is a hard quit and is queued", idle, {plain(SDL_QUIT)}, {2, 0, 0, 0, 0}, 1},
        {"escape after close leaves a soft quit", idle, {plain(SDL_QUIT), key_down(SDLK_ESCAPE)}, {1, 0, 0, 0, 0}, 0},
        {"other events are queued untouched", {1, 1, 7, 8, 2}, {plain(SDL_ACTIVEEVENT)}, {1, 1, 7, 8, 2}, 1},
        {"exposure is queued", idle, {plain(SDL_VIDEOEXPOSE)}, idle, 1},
    };
}

TEST(event_filter, records_input_and_drops_input_events)
{
    for (const filter_case& c : filter_cases()) {
        set_state(c.before);
        int result = -1;
        // Each event overwrites the result of the one before, so a row checks the return value for
        // its last event alone.
        for (const SDL_Event& e : c.events)
            result = event_filter(&e);
        EXPECT_EQ(current_state(), c.after) << c.name;
        EXPECT_EQ(result, c.last_result) << c.name;
    }
}

// A pump as the loops see it: begin_pump, then the events SDL delivers in
// that pump, then the state the loop reads.
struct pump_case {
    const char* name;
    std::vector<std::vector<SDL_Event>> pumps;
    std::vector<input_state> seen; // after each pump
};

SDL_Event press(Uint8 which)
{
    return button(SDL_MOUSEBUTTONDOWN, which);
}
SDL_Event release(Uint8 which)
{
    return button(SDL_MOUSEBUTTONUP, which);
}

// A release in the same pump as its left or right press is held back, along with the pointer and
// button events after it, so the loop sees the press once. In the tap followed by motion, the
// first pump shows (50, 50) with button 1; the next begin_pump applies the release and both
// motions, giving (170, 130) with button 0. With two taps the second release is held back again,
// so the presses show in pumps one and two, and button 0 in pump three.
std::vector<pump_case> pump_cases()
{
    const Uint8 left = SDL_BUTTON_LEFT;
    const Uint8 right = SDL_BUTTON_RIGHT;
    const input_state none{0, 0, 0, 0, 0};
    return {
        {"left tap is seen for one pass", {{press(left), release(left)}, {}, {}}, {{0, 0, 0, 0, 1}, none, none}},
        {"right tap is seen for one pass", {{press(right), release(right)}, {}}, {{0, 0, 0, 0, 2}, none}},
        {"release in the next pump clears at once", {{press(left)}, {release(left)}}, {{0, 0, 0, 0, 1}, none}},
        {"held press stays until released",
         {{press(left)}, {}, {}, {release(left)}},
         {{0, 0, 0, 0, 1}, {0, 0, 0, 0, 1}, {0, 0, 0, 0, 1}, none}},
        {"tap counts where it was made, the motion after it next pass",
         {{motion(50, 50), press(left), release(left), motion(130, 90), motion(170, 130)}, {}},
         {{0, 0, 50, 50, 1}, {0, 0, 170, 130, 0}}},
        {"tap then wheel step in one pump",
         {{press(left), release(left), press(SDL_BUTTON_WHEELUP), release(SDL_BUTTON_WHEELUP)}, {}},
         {{0, 0, 0, 0, 1}, none}},
        {"wheel step clears a press held from an earlier pump",
         {{press(left)}, {press(SDL_BUTTON_WHEELDOWN), release(SDL_BUTTON_WHEELDOWN)}},
         {{0, 0, 0, 0, 1}, none}},
        {"middle tap records nothing", {{press(SDL_BUTTON_MIDDLE), release(SDL_BUTTON_MIDDLE)}}, {none}},
        {"two taps in one pump are two passes",
         {{motion(10, 10), press(left), release(left), motion(90, 10), press(right), release(right)}, {}, {}},
         {{0, 0, 10, 10, 1}, {0, 0, 90, 10, 2}, {0, 0, 90, 10, 0}}},
        {"a tap held back does not hold back the next pump's press",
         {{press(left), release(left)}, {motion(40, 40), press(left)}, {}},
         {{0, 0, 0, 0, 1}, {0, 0, 40, 40, 1}, {0, 0, 40, 40, 1}}},
        {"keys are not held back after a tap",
         {{press(left), release(left), key_down(SDLK_ESCAPE)}, {}},
         {{1, 0, 0, 0, 1}, {1, 0, 0, 0, 0}}},
    };
}

TEST(pump, shows_every_press_at_least_once)
{
    for (const pump_case& c : pump_cases()) {
        set_state(idle);
        // seen is indexed by the pump number below, so a row with unequal lengths ends the test
        // here instead of reading past the end.
        ASSERT_EQ(c.pumps.size(), c.seen.size()) << c.name;
        for (size_t i = 0; i < c.pumps.size(); ++i) {
            begin_pump();
            for (const SDL_Event& e : c.pumps[i])
                event_filter(&e);
            EXPECT_EQ(current_state(), c.seen[i]) << c.name << ", pump " << i;
        }
        // One more pump without events must change nothing, so a row has to list enough pumps for
        // its held-back events to play out.
        begin_pump();
        EXPECT_EQ(current_state(), c.seen.back()) << c.name << ": nothing is left held back";
    }
}

// The rows expect 50 minus the elapsed time, and 0 once 50 ms or more have passed. Elapsed time is
// now - last in unsigned 32-bit arithmetic, which stays right when the tick counter wraps: 0x30 -
// 0xFFFFFFFF is 0x31, or 49 ms, which leaves 1.
TEST(frame_delay, waits_out_the_rest_of_fifty_milliseconds)
{
    struct {
        uint32_t last;
        uint32_t now;
        uint32_t delay;
    } const cases[] = {
        {1000, 1000, 50},
        {1000, 1001, 49},
        {1000, 1049, 1},
        {1000, 1050, 0},
        {1000, 1051, 0},
        {0, 100000, 0},
        {0xFFFFFFF0u, 0xFFFFFFF0u, 50},
        {0xFFFFFFF0u, 0x00000010u, 18}, // 32 ms elapsed across the wrap
        {0xFFFFFFFFu, 0x00000031u, 0},  // 50 ms elapsed across the wrap
        {0xFFFFFFFFu, 0x00000030u, 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(frame_delay(c.now, c.last), c.delay) << "last " << c.last << " now " << c.now;
}

// frame_wait measures from the reading it took before sleeping, so the time
// slept counts toward the next frame.
TEST(frame_wait, keeps_the_reading_from_before_the_delay)
{
    ASSERT_EQ(SDL_Init(0), 0);
    // Sets the previous frame to now, so that frame_wait has nearly the full 50 ms to sleep.
    last_frame_ticks = SDL_GetTicks();
    const uint32_t before = SDL_GetTicks();
    frame_wait();
    // The bound sits below 50 to leave room for coarse timers and for ticks that pass between
    // setting last_frame_ticks and reading before.
    EXPECT_GE(SDL_GetTicks() - before, 40u);
    // A reading taken after the sleep would lie about 50 ms past before and fail this bound. The
    // subtraction is unsigned, so a value earlier than before would wrap to a huge number and fail
    // too.
    EXPECT_LE(last_frame_ticks - before, 10u);
    SDL_Quit();
}

} // namespace
