// SPDX-License-Identifier: GPL-3.0-or-later
// The six images of the game and the pieces they share.
//
// Each draw_ function returns a finished picture, already fitted to the
// 16-bit screen. Sprites with soft edges are blended against the ground
// they will stand on, which is why tiles and title are drawn with the
// board picture at hand.
#pragma once

#include <cairo.h>

#include <string>

#include "layout/layout.h"
#include "picture.h"

// Pastes `sprite` into `sheet` at the place of `where`.
inline void paste_at(picture& sheet, const picture& sprite, const layout_rect& where)
{
    sheet.paste(sprite, where.x, where.y);
}

// One board cell (felt and its share of the lines) at (x, y).
void paint_cell(cairo_t* cr, double x, double y);

// The colours of one side's disc.
struct disc_colours {
    rgb face_light, face, face_edge, side;
};
extern const disc_colours first_disc;
extern const disc_colours second_disc;

// A disc with its shadow in the cell at (0, 0), over whatever is there.
void paint_disc(cairo_t* cr, const disc_colours& c);

picture draw_background();
picture draw_tiles(const picture& background);
picture draw_statusbar();
picture draw_players();
picture draw_title(const picture& background);
picture draw_font();
// The desktop icon, made of the board and the discs: the four centre
// cells of the board in the initial position, drawn on `cr` scaled to a
// square of `size` pixels.
void paint_icon(cairo_t* cr, double size);
// Writes the icon into the icon theme folder `theme_folder` (a hicolor
// tree): <n>x<n>/apps/flipora.png at each size and scalable/apps/flipora.svg.
void write_icon_theme(const std::string& theme_folder);
// Writes the web app's icons into `folder`: flipora-192.png and
// flipora-512.png, the desktop icon, and flipora-maskable-512.png, the
// board to every edge with the discs inside the safe zone of any mask.
void write_web_icons(const std::string& folder);

// Where the title stands on the board: centred at the top.
int title_left(const picture& title);

// A lone cell of the board without a star point, the ground of every
// sprite that stands on a cell.
picture plain_cell(const picture& background);
