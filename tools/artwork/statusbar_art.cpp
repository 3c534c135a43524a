// SPDX-License-Identifier: GPL-3.0-or-later
// statusbar.png: the plain bar (rows 0-39) and the lit bar (rows 40-79).
//
// Both bars are slate with a slot for a player's icon at each end. In the
// plain bar the slots are recessed and dark, the counts sit on two small
// plates, and a tray of board felt in the middle holds the disc of the side
// to move and, at the end, the result. In the lit bar the slots glow
// amber, two felt sockets hold the discs of the title menu and the middle
// is the start button. The discs are blended against plain felt, so the
// felt under them is exactly the board's.
#include "artwork.h"
#include "layer.h"
#include "lettering.h"
#include "palette.h"
#include "screen_colours.h"
#include "shapes.h"

namespace {

constexpr int bar_width = screen_width;

void paint_bar_base(cairo_t* cr, rgb top, rgb bottom)
{
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, bar_height);
    add_stop(p, 0, top);
    add_stop(p, 1, bottom);
    cairo_set_source(cr, p);
    cairo_paint(cr);
    cairo_pattern_destroy(p);
    set_colour(cr, snap_565(palette::bar_edge));
    cairo_rectangle(cr, 0, 0, bar_width, 1);
    cairo_fill(cr);
    set_colour(cr, {255, 255, 255}, 0.12);
    cairo_rectangle(cr, 0, 1, bar_width, 1);
    cairo_fill(cr);
}

void slot_path(cairo_t* cr, double x)
{
    rounded_rect(cr, x + 3.5, 4.5, slot_width - 7, bar_height - 8, 6);
}

void paint_plain_slot(cairo_t* cr, double x)
{
    slot_path(cr, x);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 4, 0, bar_height - 4);
    add_stop(p, 0, {12, 14, 18});
    add_stop(p, 0.3, palette::slot);
    add_stop(p, 1, palette::slot);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    set_colour(cr, palette::slot_rim, 0.6);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
}

void paint_lit_slot(cairo_t* cr, double x)
{
    slot_path(cr, x);
    cairo_pattern_t* p = cairo_pattern_create_radial(x + slot_width / 2.0, bar_height / 2.0, 4, x + slot_width / 2.0,
                                                     bar_height / 2.0, slot_width / 2.0);
    add_stop(p, 0, palette::lit_core);
    add_stop(p, 1, palette::lit_rim);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    set_colour(cr, palette::lit_edge, 0.9);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
}

void paint_count_plate(cairo_t* cr, double centre_x)
{
    rounded_rect(cr, centre_x - 14.5, 9.5, 29, 22, 4);
    set_colour(cr, {14, 16, 22}, 0.75);
    cairo_fill_preserve(cr);
    set_colour(cr, palette::slot_rim, 0.45);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
}

// Felt with a dark rim, from x0 to x1 over nearly the bar's height.
void paint_felt_socket(cairo_t* cr, double x0, double x1)
{
    rounded_rect(cr, x0 + 0.5, 1.5, x1 - x0 - 1, bar_height - 3, 6);
    set_colour(cr, snap_565(palette::felt));
    cairo_fill_preserve(cr);
    set_colour(cr, snap_565(palette::grid_line));
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
}

void paint_start_button(cairo_t* cr)
{
    const double x = 124.5, y = 5.5, w = 72, h = 29;
    rounded_rect(cr, x, y + 1.5, w, h, 7);
    set_colour(cr, {0, 0, 0}, 0.45);
    cairo_fill(cr);
    rounded_rect(cr, x, y, w, h, 7);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y, 0, y + h);
    add_stop(p, 0, {255, 226, 140});
    add_stop(p, 0.5, {250, 186, 66});
    add_stop(p, 1, {214, 133, 33});
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    set_colour(cr, {90, 50, 10});
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);

    use_typeface(cr, typeface::sans_bold, 14);
    const char* label = "PLAY";
    const double triangle = 9, gap = 5;
    const double left = screen_centre_x - (triangle + gap + text_advance(cr, label)) / 2;
    set_colour(cr, {60, 30, 6});
    cairo_move_to(cr, left, 14);
    cairo_line_to(cr, left + triangle, 20);
    cairo_line_to(cr, left, 26);
    cairo_close_path(cr);
    text_outline(cr, label, left + triangle + gap, 25);
    cairo_fill(cr);
}

picture draw_plain_bar()
{
    layer l(bar_width, bar_height);
    cairo_t* cr = l.cr();
    paint_bar_base(cr, palette::bar_top, palette::bar_bottom);
    paint_plain_slot(cr, 0);
    paint_plain_slot(cr, slot_x(-1));
    paint_count_plate(cr, 100);
    paint_count_plate(cr, 220);
    paint_felt_socket(cr, 117, 203);
    return flatten(l);
}

picture draw_lit_bar()
{
    layer l(bar_width, bar_height);
    cairo_t* cr = l.cr();
    paint_bar_base(cr, {102, 94, 90}, {54, 48, 52});
    paint_lit_slot(cr, 0);
    paint_lit_slot(cr, slot_x(-1));
    for (int32_t x : menu_disc_x)
        paint_felt_socket(cr, x, x + cell_size);
    paint_start_button(cr);
    return flatten(l);
}

} // namespace

picture draw_statusbar()
{
    picture sheet(bar_width, lit_bar_sprite.y + lit_bar_sprite.h);
    paste_at(sheet, draw_plain_bar(), plain_bar_sprite);
    paste_at(sheet, draw_lit_bar(), lit_bar_sprite);
    fit_to_screen(sheet);
    return sheet;
}
