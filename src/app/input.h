// SPDX-License-Identifier: GPL-3.0-or-later
// The global input state and frame pacing.
//
// event_filter records keys, pointer motion and buttons in the globals below
// and drops those events; nothing else reads events. The loops pace with
// frame_wait, then pump with pump_events and read the state. Everything runs
// on the main thread, inside the pump, so no locks.
//
// A tap, a press whose release arrives in the same pump (touchpad
// tap-to-click sends both at once), is shown to the loops for exactly one
// pass: its release and the mouse events after it are held back and
// recorded when the next pump begins. The click thus counts where it was
// made, and pointer motion after it cannot carry it onto another cell.
#pragma once

#include <SDL.h>
#include <cstdint>

// 0 none, 1 soft (Escape), 2 hard (left Alt with X, Q or F4; window close).
extern uint8_t quit_request;
// 1 while the left Alt key is held.
extern uint8_t alt_down;
// Pointer position from the last motion event.
extern int32_t mouse_x;
extern int32_t mouse_y;
// 0 no click pending, 1 left button pressed, 2 right button pressed.
extern int32_t mouse_button;
// Where the pump puts the events the filter lets through; nothing reads it.
extern SDL_Event event_buffer;
// SDL_GetTicks reading of the previous frame_wait (set before main).
extern uint32_t last_frame_ticks;

// SDL's event filter: 1 lets SDL queue the event, 0 drops it.
int event_filter(const SDL_Event* event);

// The one way the loops and the progress callback pump: records the mouse
// events held back after a tap, then runs the system's pending events
// through event_filter (platform/platform.h). After SIGINT, SIGTERM or
// SIGHUP it ends the program instead of returning (host/stop_signal.h).
void pump_events();

// The part of pump_events before SDL is asked for new events: a held-back
// tap release takes effect and the events after it are recorded.
void begin_pump();

// Sleeps until 50 ms after the previous call's tick reading; ends the
// program after a terminating signal, as pump_events does.
void frame_wait();

// For a loop with nothing to show until the player acts: sleeps until the
// system has input for the next pump, at most a second, where the platform
// can wait for it (platform/platform.h); returns at once while a tap's
// held-back events wait for the next pump.
void rest_until_input();

// The delay frame_wait makes at tick `now` after a previous reading `last`,
// in unsigned 32-bit arithmetic so the wrap of the counter does no harm.
uint32_t frame_delay(uint32_t now, uint32_t last);
