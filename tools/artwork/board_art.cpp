// SPDX-License-Identifier: GPL-3.0-or-later
// background.png: the empty board. Every cell is the same picture, felt
// with its half of the two-pixel lines between cells; four star points sit
// on the crossings two cells in from each corner.
#include "artwork.h"
#include "layer.h"
#include "palette.h"
#include "screen_colours.h"
#include "shapes.h"

namespace {

void fill_rect(cairo_t* cr, double x, double y, double w, double h, rgb c)
{
    set_colour(cr, snap_565(c));
    cairo_rectangle(cr, x, y, w, h);
    cairo_fill(cr);
}

void paint_star_point(cairo_t* cr, double x, double y)
{
    set_colour(cr, snap_565(palette::grid_line));
    circle(cr, x, y, 3.5);
    cairo_fill(cr);
}

} // namespace

void paint_cell(cairo_t* cr, double x, double y)
{
    fill_rect(cr, x, y, cell_size, cell_size, palette::felt);
    fill_rect(cr, x + 1, y + 1, cell_size - 2, 1, palette::felt_sheen);
    fill_rect(cr, x + 1, y + 1, 1, cell_size - 2, palette::felt_sheen);
    fill_rect(cr, x, y, cell_size, 1, palette::grid_line);
    fill_rect(cr, x, y, 1, cell_size, palette::grid_line);
    fill_rect(cr, x, y + cell_size - 1, cell_size, 1, palette::grid_line);
    fill_rect(cr, x + cell_size - 1, y, 1, cell_size, palette::grid_line);
}

picture draw_background()
{
    layer board(board_size, board_size);
    for (int cx = 0; cx < 8; ++cx)
        for (int cy = 0; cy < 8; ++cy)
            paint_cell(board.cr(), cx * cell_size, cy * cell_size);
    for (int sx : {2, 6})
        for (int sy : {2, 6})
            paint_star_point(board.cr(), sx * cell_size, sy * cell_size);
    picture image = flatten(board);
    fit_to_screen(image);
    return image;
}

picture plain_cell(const picture& background)
{
    return background.crop(3 * cell_size, 3 * cell_size, cell_size, cell_size);
}
