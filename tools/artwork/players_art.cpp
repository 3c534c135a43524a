// SPDX-License-Identifier: GPL-3.0-or-later
// players.png: four columns of 80 pixels, one per player kind: the person
// and the computer searching 1, 4 and 6 plies. Row 0-39 of a column is the
// kind's icon; below it stand four 80 x 40 frames of its turn animation.
//
// The icons stand on the plain slot and on the lit slot of the status bar,
// so they have no soft outer edge: each is cut out with a one-pixel dark
// outline that reads on both. The person is a bust beside a mouse pointer,
// the computer a robot beside a strength meter of one, two or three bars.
// While a person is waited for the pointer clicks; while the computer
// thinks its eyes scan, its antenna blinks and the lights of its mouth
// count up, one more in each of the frames that a search shows.
#include <cmath>

#include "artwork.h"
#include "layer.h"
#include "palette.h"
#include "screen_colours.h"
#include "shapes.h"

namespace {

constexpr int icon_width = slot_width;
constexpr int icon_height = bar_height;
constexpr int frames = 4;

// The colour of each strength, from the mildest.
const rgb strength_colour[3] = {{120, 214, 96}, {255, 196, 62}, {244, 88, 64}};

void fill_gradient(cairo_t* cr, double y0, double y1, rgb top, rgb bottom)
{
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
    add_stop(p, 0, top);
    add_stop(p, 1, bottom);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

void paint_person(cairo_t* cr)
{
    const double cx = 30;
    // Shoulders and chest.
    cairo_move_to(cr, cx - 14, 35);
    cairo_curve_to(cr, cx - 14, 26, cx - 9, 23, cx, 23);
    cairo_curve_to(cr, cx + 9, 23, cx + 14, 26, cx + 14, 35);
    cairo_close_path(cr);
    fill_gradient(cr, 23, 35, {102, 170, 246}, {40, 98, 196});
    // Collar.
    cairo_move_to(cr, cx - 4.5, 23.3);
    cairo_line_to(cr, cx, 28);
    cairo_line_to(cr, cx + 4.5, 23.3);
    cairo_close_path(cr);
    set_colour(cr, {236, 242, 250});
    cairo_fill(cr);
    // Head and hair.
    circle(cr, cx, 14, 7.5);
    fill_gradient(cr, 6.5, 21.5, {255, 226, 190}, {232, 178, 132});
    cairo_save(cr);
    circle(cr, cx, 14, 7.5);
    cairo_clip(cr);
    cairo_move_to(cr, cx - 9, 14);
    cairo_curve_to(cr, cx - 8, 8, cx - 2, 9.5, cx + 2, 10);
    cairo_curve_to(cr, cx + 6, 10.5, cx + 8, 12, cx + 9, 15);
    cairo_line_to(cr, cx + 9, 4);
    cairo_line_to(cr, cx - 9, 4);
    cairo_close_path(cr);
    set_colour(cr, {110, 66, 38});
    cairo_fill(cr);
    cairo_restore(cr);
    // Eyes and smile.
    set_colour(cr, {50, 32, 22});
    circle(cr, cx - 2.7, 15, 1);
    circle(cr, cx + 2.7, 15, 1);
    cairo_fill(cr);
    cairo_set_line_width(cr, 1);
    cairo_arc(cr, cx, 16.5, 2.6, 0.2 * pi, 0.8 * pi);
    cairo_stroke(cr);
}

// The mouse pointer with its tip at (x, y), pressed pointers sit lower.
void paint_pointer(cairo_t* cr, double x, double y)
{
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_move_to(cr, 0, 0);
    cairo_line_to(cr, 0, 16);
    cairo_line_to(cr, 4, 12.5);
    cairo_line_to(cr, 6.8, 18.5);
    cairo_line_to(cr, 9.2, 17.4);
    cairo_line_to(cr, 6.5, 11.5);
    cairo_line_to(cr, 11.5, 11.5);
    cairo_close_path(cr);
    fill_gradient(cr, 0, 18, {255, 255, 255}, {206, 214, 226});
    cairo_restore(cr);
}

// Short rays around the pointer's tip, `length` long, as when it clicks.
void paint_click(cairo_t* cr, double x, double y, double length)
{
    set_colour(cr, {255, 255, 255});
    cairo_set_line_width(cr, 1.6);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (double angle : {-0.5 * pi, -0.75 * pi, -1.0 * pi}) {
        const double c = std::cos(angle), s = std::sin(angle);
        cairo_move_to(cr, x + 3.5 * c, y + 3.5 * s);
        cairo_line_to(cr, x + (3.5 + length) * c, y + (3.5 + length) * s);
    }
    cairo_stroke(cr);
}

struct robot_pose {
    double look_x, look_y; // eye offset
    bool antenna_lit;
    int lights; // mouth lights lit, 0 to 3
};

void paint_robot(cairo_t* cr, int strength, const robot_pose& pose)
{
    const double cx = 29;
    const rgb signal = strength_colour[strength];
    // Antenna.
    set_colour(cr, {150, 160, 176});
    cairo_rectangle(cr, cx - 1, 6, 2, 6);
    cairo_fill(cr);
    if (pose.antenna_lit) {
        circle(cr, cx, 5, 3.6);
        cairo_pattern_t* glow = cairo_pattern_create_radial(cx - 1, 4, 0, cx, 5, 3.6);
        add_stop(glow, 0, {255, 255, 255});
        add_stop(glow, 1, signal);
        cairo_set_source(cr, glow);
        cairo_fill(cr);
        cairo_pattern_destroy(glow);
    } else {
        circle(cr, cx, 5.5, 2.6);
        set_colour(cr, signal);
        cairo_fill(cr);
    }
    // Ears.
    rounded_rect(cr, cx - 17, 17, 5, 10, 1.5);
    rounded_rect(cr, cx + 12, 17, 5, 10, 1.5);
    fill_gradient(cr, 17, 27, {176, 186, 200}, {112, 122, 140});
    // Head.
    rounded_rect(cr, cx - 13, 11, 26, 23, 5);
    fill_gradient(cr, 11, 34, {232, 238, 246}, {140, 152, 172});
    // Face screen.
    rounded_rect(cr, cx - 9.5, 15, 19, 12, 3);
    set_colour(cr, {24, 36, 52});
    cairo_fill(cr);
    // Eyes.
    set_colour(cr, {126, 232, 255});
    for (double ex : {cx - 4.5, cx + 4.5}) {
        circle(cr, ex + pose.look_x, 21 + pose.look_y, 2.3);
        cairo_fill(cr);
    }
    // Mouth lights.
    for (int i = 0; i < 3; ++i) {
        cairo_rectangle(cr, cx - 6.5 + 5 * i, 29, 3, 2.5);
        set_colour(cr, i < pose.lights ? signal : rgb{88, 98, 116});
        cairo_fill(cr);
    }
}

// Three bars of rising height, the first `strength` + 1 filled.
void paint_meter(cairo_t* cr, int strength)
{
    for (int i = 0; i < 3; ++i) {
        const double h = 8 + 6 * i;
        const double x = 52 + 8 * i;
        rounded_rect(cr, x, 33 - h, 6, h, 1.2);
        if (i <= strength)
            fill_gradient(cr, 33 - h, 33, {255, 255, 255}, strength_colour[strength]);
        else
            set_colour(cr, {58, 64, 78}), cairo_fill(cr);
        if (i <= strength) {
            rounded_rect(cr, x + 1, 34 - h, 4, h - 2, 1);
            set_colour(cr, strength_colour[strength], 0.7);
            cairo_fill(cr);
        }
    }
}

picture cut(layer& l)
{
    return cut_out(l, snap_565(palette::ink));
}

picture person_icon()
{
    layer l(icon_width, icon_height);
    paint_person(l.cr());
    paint_pointer(l.cr(), 55, 11);
    return cut(l);
}

// The pointer clicks and rests in turn.
picture person_frame(int n)
{
    static const double ray_length[frames] = {0, 3.5, 6, 0};
    static const double press[frames] = {0, 1, 1, 0};
    layer l(icon_width, icon_height);
    paint_person(l.cr());
    paint_pointer(l.cr(), 55, 11 + press[n]);
    if (ray_length[n] > 0)
        paint_click(l.cr(), 55, 11 + press[n], ray_length[n]);
    return cut(l);
}

picture computer_icon(int strength)
{
    layer l(icon_width, icon_height);
    paint_robot(l.cr(), strength, {0, 0, false, 0});
    paint_meter(l.cr(), strength);
    return cut(l);
}

// The eyes scan left, up, right and down while the antenna blinks.
picture computer_frame(int strength, int n)
{
    static const robot_pose poses[frames] = {
        {-2.5, 0, true, 1}, {0, -1.5, false, 2}, {2.5, 0, true, 3}, {0, 1, false, 3}};
    layer l(icon_width, icon_height);
    paint_robot(l.cr(), strength, poses[n]);
    paint_meter(l.cr(), strength);
    return cut(l);
}

} // namespace

picture draw_players()
{
    picture sheet(players_sheet_width, strip_y + frames * strip_frame_height);
    paste_at(sheet, person_icon(), icon_sprite(0));
    for (int n = 0; n < frames; ++n)
        sheet.paste(person_frame(n), icon_sprite(0).x, strip_y + n * strip_frame_height);
    for (int strength = 0; strength < player_kinds - 1; ++strength) {
        const layout_rect icon = icon_sprite(1 + strength);
        paste_at(sheet, computer_icon(strength), icon);
        for (int n = 0; n < frames; ++n)
            sheet.paste(computer_frame(strength, n), icon.x, strip_y + n * strip_frame_height);
    }
    fit_to_screen(sheet);
    return sheet;
}
