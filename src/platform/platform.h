// SPDX-License-Identifier: GPL-3.0-or-later
// What the desktop and the browser do differently, behind one small
// interface. The desktop build (desktop.cpp) calls SDL 1.2 as it stands.
// The browser build (browser.cpp) runs on emscripten's SDL 1.2, which draws
// every surface on a canvas of 32-bit RGBA pixels and lacks three things
// the game relies on: colour keys, the conversion to the display format and
// the event filter; and it copies a whole canvas to memory after every
// blit onto it, which making a sprite does without. CMake compiles one of
// the two files; nothing else in the game knows which.
#pragma once

#include <SDL.h>

// The game's event filter: records an event and answers 1 to let SDL queue
// it, 0 to drop it.
using event_filter_fn = int (*)(const SDL_Event* event);

// Copies the `region` of `source` to the top-left corner of `target`, a
// surface just created for it, as SDL_BlitSurface(source, region, target,
// nullptr) does.
void copy_region(SDL_Surface* source, SDL_Rect* region, SDL_Surface* target);

// Makes the pixels of `surface` that hold `key` transparent in every blit
// from it from now on (`flags` as for SDL_SetColorKey).
void set_colour_key(SDL_Surface* surface, Uint32 flags, Uint32 key);

// A new copy of `surface` in the screen's format that keeps its
// transparent pixels; null when it cannot be made.
SDL_Surface* display_format(SDL_Surface* surface);

// Has `filter` see every event that SDL generates from now on.
void install_event_filter(event_filter_fn filter);

// Runs the system's pending events through the filter. `buffer` receives
// whatever the filter let through; nobody reads it.
void pump_system_events(SDL_Event* buffer);

// Gives the system its thread back for a moment when the program has run
// for several milliseconds since it last did, so that long work such as
// the start comes in short stretches and the browser's page answers
// meanwhile. The desktop, where the program has a thread of its own, does
// nothing.
void give_way();

// Sleeps until the player gives the system input for the next pump (a key,
// the pointer, a touch) or `longest_ms` pass, for a loop that has nothing to
// show until then; returns at once when input has come since the last pump.
// The desktop returns at once in any case: its loops keep polling for stop
// signals and the loss of the display, and their frame pacing is the sleep.
void wait_for_system_input(Uint32 longest_ms);
