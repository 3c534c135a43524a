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
// meanwhile; not before the program first shows its drawing (show_drawing),
// which is short and which every pause would only put off. The desktop,
// where the program has a thread of its own, does nothing.
void give_way();

// Lets the system show what the program has drawn on the screen before the
// program goes on with work that draws nothing: the browser's page paints
// a frame first (unless it is hidden). The desktop, which shows drawing
// when the program updates the window, does nothing.
void show_drawing();

// Sleeps until the player gives the system input for the next pump (a key,
// the pointer, a touch) or `longest_ms` pass, for a loop that has nothing to
// show until then; returns at once when input has come since the last pump.
// The desktop returns at once in any case: its loops keep polling for stop
// signals and the loss of the display, and their frame pacing is the sleep.
void wait_for_system_input(Uint32 longest_ms);

// What the program tells assistive technology about the game, in plain
// numbers: the browser hands it to the page, which keeps a grid of the
// board, buttons for the status bar and a live region of words beside the
// canvas; the desktop, whose SDL has no such interface, does nothing. A
// board is 64 cells, cell (x, y) at index x * 8 + y, x the column from the
// left and y the row from the top; a side is +1 (the first, dark) or -1
// (the second, light).

// Where the board and the status bar's controls stand on the screen, in
// the screen's pixels, so that the page can turn a key into the click it
// stands for: a cell's middle, or the middle of an icon or the start button
// on the bar. The controls span the bar's height between their columns,
// from the first to before the second.
struct screen_places {
    Sint32 width;
    Sint32 height;
    Sint32 cell_size;
    Sint32 board_cells;
    Sint32 bar_y;
    Sint32 bar_height;
    Sint32 first_kind[2];
    Sint32 start[2];
    Sint32 second_kind[2];
};
void describe_screen(const screen_places& places);

// What the program is doing: the title menu, a turn of a game, or a
// finished game's result on show.
enum class play_phase : Sint32 { menu = 0, turn = 1, result = 2 };

// The position shown and who plays it.
struct position_view {
    play_phase phase;
    // 0 empty, else the side whose disc is there.
    const Sint32* cells;
    // 1 where the side to move may place a disc, else 0; all 0 but on a
    // person's turn.
    const Uint8* legal;
    // The side to move during a turn, else 0.
    Sint32 side;
    // The program takes a person's move from the pointer from now on: a
    // click on a legal cell places a disc.
    bool person_waits;
    // The last move's cell, -1 and -1 before the first.
    Sint32 last_x;
    Sint32 last_y;
    // Per side, the first's first: 0 for a person, else how many moves
    // ahead the computer looks.
    Sint32 looks_ahead[2];
};
void describe_position(const position_view& view);

// What happened, told once each and in order: `side` placed a disc on
// (x, y) and flipped `flipped` discs; `side` had to pass; the game ended
// with these counts.
void describe_move(Sint32 side, Sint32 x, Sint32 y, Sint32 flipped);
void describe_pass(Sint32 side);
void describe_result(Sint32 first, Sint32 second);
