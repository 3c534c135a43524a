// SPDX-License-Identifier: GPL-3.0-or-later
// tiles.png: the two discs, the legal-move ring and the last-move marker,
// 40 x 40 each, side by side. The discs are round, with a little thickness
// and a soft shadow, and leave the cell's corners (and so the grid) free.
// The ring and the discs are blended against the felt of a plain cell; the
// marker's corner brackets stand in the corners that a disc leaves bare.
#include <cmath>

#include "artwork.h"
#include "layer.h"
#include "palette.h"
#include "screen_colours.h"
#include "shapes.h"

namespace {

constexpr double centre = cell_size / 2.0;
constexpr double disc_radius = 15.5;

void paint_shadow(cairo_t* cr)
{
    // Kept inside the cell's felt, clear of the grid lines.
    const double x = centre + 0.8, y = centre + 1.6, outer = disc_radius + 1.8;
    cairo_pattern_t* p = cairo_pattern_create_radial(x, y, disc_radius - 3, x, y, outer);
    add_stop(p, 0, {0, 0, 0}, 0.55);
    add_stop(p, 1, {0, 0, 0}, 0);
    cairo_set_source(cr, p);
    circle(cr, x, y, outer);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

void paint_face(cairo_t* cr, const disc_colours& c, double y)
{
    cairo_pattern_t* p = cairo_pattern_create_radial(centre - 5, y - 6, 0, centre, y, disc_radius);
    add_stop(p, 0, c.face_light);
    add_stop(p, 0.55, c.face);
    add_stop(p, 1, c.face_edge);
    cairo_set_source(cr, p);
    circle(cr, centre, y, disc_radius);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

void paint_gloss(cairo_t* cr, double y)
{
    cairo_save(cr);
    cairo_translate(cr, centre - 5, y - 6);
    cairo_rotate(cr, -pi / 5);
    cairo_scale(cr, 1.0, 0.6);
    cairo_pattern_t* p = cairo_pattern_create_radial(0, 0, 0, 0, 0, 7);
    add_stop(p, 0, {255, 255, 255}, 0.5);
    add_stop(p, 1, {255, 255, 255}, 0);
    cairo_set_source(cr, p);
    circle(cr, 0, 0, 7);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    cairo_restore(cr);
}

picture draw_disc(const picture& ground, const disc_colours& c)
{
    layer l(cell_size, cell_size);
    paint_disc(l.cr(), c);
    return compose_over(l, ground);
}

picture draw_highlight(const picture& ground)
{
    layer l(cell_size, cell_size);
    cairo_t* cr = l.cr();
    set_colour(cr, palette::highlight, 0.28);
    circle(cr, centre, centre, 10);
    cairo_fill(cr);
    set_colour(cr, palette::highlight);
    cairo_set_line_width(cr, 3);
    circle(cr, centre, centre, 10);
    cairo_stroke(cr);
    return compose_over(l, ground);
}

// Brackets in the four corners, inside the grid lines and clear of the
// disc and its shadow.
picture draw_marker(const picture& ground)
{
    layer l(cell_size, cell_size);
    cairo_t* cr = l.cr();
    set_colour(cr, snap_565(palette::marker));
    const int inset = 3, leg = 7, thick = 2;
    for (int corner = 0; corner < 4; ++corner) {
        const bool right = corner & 1, bottom = corner & 2;
        const int x = right ? cell_size - inset - leg : inset;
        const int y = bottom ? cell_size - inset - thick : inset;
        const int vx = right ? cell_size - inset - thick : inset;
        const int vy = bottom ? cell_size - inset - leg : inset;
        cairo_rectangle(cr, x, y, leg, thick);
        cairo_rectangle(cr, vx, vy, thick, leg);
    }
    cairo_fill(cr);
    return compose_over(l, ground);
}

} // namespace

const disc_colours first_disc{palette::dark_face_light, palette::dark_face, palette::dark_face_edge,
                              palette::light_face_edge};
const disc_colours second_disc{palette::light_face_light, palette::light_face, palette::light_face_edge,
                               palette::dark_face};

void paint_disc(cairo_t* cr, const disc_colours& c)
{
    paint_shadow(cr);
    set_colour(cr, c.side);
    circle(cr, centre, centre + 1.2, disc_radius);
    cairo_fill(cr);
    paint_face(cr, c, centre - 0.4);
    paint_gloss(cr, centre - 0.4);
}

picture draw_tiles(const picture& background)
{
    const picture ground = plain_cell(background);
    picture sheet(tiles_sheet_width, cell_size);
    paste_at(sheet, draw_disc(ground, first_disc), disc_sprite[0]);
    paste_at(sheet, draw_disc(ground, second_disc), disc_sprite[1]);
    paste_at(sheet, draw_highlight(ground), highlight_sprite);
    paste_at(sheet, draw_marker(ground), marker_sprite);
    fit_to_screen(sheet);
    return sheet;
}
