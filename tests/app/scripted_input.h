// SPDX-License-Identifier: GPL-3.0-or-later
// Plays the program's own loops in-process from a script. This test program
// defines SDL_PollEvent itself: every pump of the loops and of the computer's
// progress callback runs SDL's own poll and then the next step of the
// script, so each step lands in exactly one pump, in order, and the loop
// has handled everything before it when the next step runs. A step sends
// events through event_filter, as SDL does, or checks what is shown; a wait
// step stays at the front until its condition holds. SDL_SetAlpha is
// recorded on its way to SDL, so a test can read the fade's alphas.
//
// A script that has not ended after two minutes fails the test and sends
// hard quit requests until the loops return; a minute later it ends the
// process with status 1.
#pragma once

#include <SDL.h>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

namespace script {

// Forgets every step, the pump count and the recorded alphas.
void reset();
// Runs `action` at the next pump of its turn.
void then(std::function<void()> action);
// Stays until `condition` holds at a pump, then runs `action` at that pump.
void when(
    std::function<bool()> condition, const std::string& what, std::function<void()> action = [] {});
// `n` pumps in which nothing happens.
void idle(int n);

// Events as SDL hands them to the filter, each step one pump.
void move_to(int x, int y);
void click(int x, int y, Uint8 button = SDL_BUTTON_LEFT); // move and press; release one pump later
void tap(int x, int y);                                   // move, press and release in one pump
void keys(std::initializer_list<SDLKey> held);            // down together, up one pump later
void close_window();                                      // the window manager's close request

// Sends one event through event_filter now, inside a step.
void send_motion(int x, int y);
void send_button(bool down, Uint8 button);
void send_key(bool down, SDLKey key);

// Whether every step has run, but perhaps the release after the last
// press, when the loop that took the press has returned.
bool finished();
// What the steps still waiting are, for a failure message.
std::string waiting_for();
// The alphas given to `surface` through SDL_SetAlpha since reset, in order.
std::vector<int> alphas_of(const SDL_Surface* surface);

} // namespace script
