// The six images of the game and the pieces they share.
//
// Each draw_ function returns a finished picture, already fitted to the
// 16-bit screen. Sprites with soft edges are blended against the ground
// they will stand on, which is why tiles and title are drawn with the
// board picture at hand.
#pragma once

#include <cairo.h>

#include "layout/layout.h"
#include "picture.h"

// Pastes `sprite` into `sheet` at the place of `where`.
inline void paste_at(picture& sheet, const picture& sprite, const layout_rect& where)
{
    sheet.paste(sprite, where.x, where.y);
}

// One board cell (felt and its share of the lines) at (x, y).
void paint_cell(cairo_t* cr, double x, double y);

picture draw_background();
picture draw_tiles(const picture& background);
picture draw_statusbar();
picture draw_players();
picture draw_title(const picture& background);
picture draw_font();
// The desktop icon, made of the board and the discs.
picture draw_icon(const picture& background, const picture& tiles);

// Where the title stands on the board: centred at the top.
int title_left(const picture& title);

// A lone cell of the board without a star point, the ground of every
// sprite that stands on a cell.
picture plain_cell(const picture& background);
