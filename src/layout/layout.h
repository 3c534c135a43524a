// SPDX-License-Identifier: GPL-3.0-or-later
// Where everything stands: the window, the board and the status bar on the
// screen, and the sprites in the five sprite sheets. Plain constants in
// pixels with no dependencies, shared by the game, its artwork generator
// and preview, the fuzz targets and the tests, so that each fact is written
// here once.
//
// The window is screen_width x screen_height at screen_depth bits per
// pixel. The 8 x 8 board fills its top board_size rows, cell (x, y) at
// (cell_size x, cell_size y); the status bar fills the bar_height rows
// below it. The bar holds an icon slot at each end (the first side's at the
// left), the two disc counts between them, and texts centred on row
// text_centre_y. Per-side arrays are indexed by the side slot.
#pragma once

#include <cstdint>

// A rectangle of a sprite sheet or of the screen.
struct layout_rect {
    int32_t x;
    int32_t y;
    int32_t w;
    int32_t h;
};

// The window.
constexpr int32_t screen_width = 320;
constexpr int32_t screen_height = 360;
constexpr uint8_t screen_depth = 16;

// The board.
constexpr int32_t board_cells = 8;
constexpr int32_t cell_size = 40;
constexpr int32_t board_size = board_cells * cell_size;

// The status bar.
constexpr int32_t bar_y = board_size;
constexpr int32_t bar_height = screen_height - board_size;
constexpr int32_t screen_centre_x = screen_width / 2;
constexpr int32_t text_centre_y = 341;
constexpr int32_t slot_width = 80;
// The column of the side's icon slot: the right end for the second side
// (-1), else the left end.
constexpr int32_t slot_x(int32_t side)
{
    return side == -1 ? screen_width - slot_width : 0;
}
// The disc counts in a game, centred on these columns.
constexpr int32_t count_centre_x[2] = {100, 220};
// The disc of the side to move, in the middle of the bar during a game.
constexpr int32_t turn_disc_x = screen_centre_x - cell_size / 2;
// The two discs that flank the start button of the title menu.
constexpr int32_t menu_disc_x[2] = {slot_width, screen_width - slot_width - cell_size};

// The title menu's click areas on the bar, by column: the first side's
// kind left of first_kind_end, the start button from start_begin to before
// start_end, the second side's kind from second_kind_begin on; the columns
// between them do nothing.
constexpr int32_t first_kind_end = slot_width;
constexpr int32_t start_begin = 121;
constexpr int32_t start_end = 200;
constexpr int32_t second_kind_begin = 241;

// players.png: a column slot_width wide for each of the player_kinds kinds,
// its icon in the top bar_height rows and its animation strip below: frames
// of slot_width x bar_height, as many as the sheet is tall.
constexpr int32_t player_kinds = 4;
constexpr layout_rect icon_sprite(int32_t kind)
{
    return {slot_width * kind, 0, slot_width, bar_height};
}
constexpr int32_t strip_y = bar_height;
constexpr int32_t strip_frame_height = bar_height;
constexpr int32_t players_sheet_width = player_kinds * slot_width;

// statusbar.png: the plain bar above the lit one.
constexpr layout_rect plain_bar_sprite = {0, 0, screen_width, bar_height};
constexpr layout_rect lit_bar_sprite = {0, bar_height, screen_width, bar_height};

// background.png: the empty board.
constexpr layout_rect background_sprite = {0, 0, board_size, board_size};

// tiles.png: four cell-sized tiles side by side: the first and the second
// side's disc, the legal-move highlight and the last-move marker.
constexpr layout_rect disc_sprite[2] = {{0, 0, cell_size, cell_size}, {cell_size, 0, cell_size, cell_size}};
constexpr layout_rect highlight_sprite = {2 * cell_size, 0, cell_size, cell_size};
constexpr layout_rect marker_sprite = {3 * cell_size, 0, cell_size, cell_size};
constexpr int32_t tiles_sheet_width = 4 * cell_size;

// title.png is used whole, centred on screen_centre_x at the top of the board.
