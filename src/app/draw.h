// SPDX-License-Identifier: GPL-3.0-or-later
// Drawing the game: the board with its discs and last-move marker, the
// in-game and title-menu status bars, the thinking animation and one step
// of the title fade. Each operation reads the game record (draw_menu_bar
// also derives the active players and icons) and, all but draw_board, pushes
// the rectangle it changed to the window. The progress callback and the
// fade pump and pace as the game and menu loops do (app/input.h).
#pragma once

#include <SDL.h>
#include <cstddef>
#include <cstdint>

struct game;

// The score text: "[%02d] x  %02d " when `side` is not -1, " %02d  x [%02d]"
// when it is; the brackets mark the side to move. Both are 11 characters.
// Writes at most `size` bytes into `out`, terminator included.
void format_score_text(char* out, std::size_t size, int32_t first, int32_t second, int32_t side);

// The row of the animation strip that shows `fraction` of a search, in a
// strip `strip_height` rows tall; -1 when no frame is shown (below a quarter,
// or a strip without rows).
int32_t thinking_row(double fraction, int32_t strip_height);

// Draws `text` in the default font on the screen, centred on column
// centre_x and on the status bar's text row.
void draw_centred_text(const char* text, int32_t centre_x);

// Shows the 80 x 40 frame at `row` of an animation strip in the icon slot
// at x0, over the lit end of the bar, and pushes the slot.
void draw_slot_frame(game& g, int32_t x0, SDL_Surface* strip, int32_t row);

void draw_board(game& g, SDL_Surface* target);
void draw_status(game& g);
void draw_menu_bar(game& g);
void draw_thinking(game& g, double fraction);
void show_progress(void* progress_data, double fraction);
void fade_title(game& g, int alpha);
