// SPDX-License-Identifier: GPL-3.0-or-later
// title.png: the "Flipora" logo, shown at the top of the board.
//
// Ivory-to-gold letters in a dark outline over a solid dark-green shadow,
// with "REVERSI" spaced out underneath between two small discs. The logo is
// laid over the very part of the board it covers, so its soft edges blend
// into felt and grid lines; the shadow is opaque, so it looks the same
// over discs.
#include "artwork.h"
#include "layer.h"
#include "lettering.h"
#include "palette.h"
#include "screen_colours.h"
#include "shapes.h"

namespace {

constexpr int title_width = 280;
constexpr int title_height = 120;
constexpr double word_size = 70;
constexpr double word_baseline = 68;
constexpr double outline_width = 5;
constexpr double shadow_dx = 2, shadow_dy = 3;

const char* const word = "Flipora";
const char* const tagline = "REVERSI";

double word_left(cairo_t* cr)
{
    use_typeface(cr, typeface::serif_bold, word_size);
    return (title_width - text_advance(cr, word)) / 2;
}

void paint_word_shadow(cairo_t* cr, double left)
{
    text_outline(cr, word, left + shadow_dx, word_baseline + shadow_dy);
    set_colour(cr, {15, 52, 31});
    cairo_set_line_width(cr, outline_width);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke_preserve(cr);
    cairo_fill(cr);
}

void paint_word(cairo_t* cr, double left)
{
    text_outline(cr, word, left, word_baseline);
    set_colour(cr, palette::ink);
    cairo_set_line_width(cr, outline_width);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke_preserve(cr);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, word_baseline - 52, 0, word_baseline + 14);
    add_stop(p, 0, {255, 253, 240});
    add_stop(p, 0.45, {255, 230, 160});
    add_stop(p, 1, {224, 150, 44});
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

void paint_tagline(cairo_t* cr)
{
    use_typeface(cr, typeface::sans_bold, 13);
    const double tracking = 5;
    double width = 0;
    for (const char* c = tagline; *c; ++c) {
        const char letter[2] = {*c, 0};
        width += text_advance(cr, letter) + (c[1] ? tracking : 0);
    }
    double x = (title_width - width) / 2;
    const double baseline = 104;
    for (const char* c = tagline; *c; ++c) {
        const char letter[2] = {*c, 0};
        text_outline(cr, letter, x, baseline);
        x += text_advance(cr, letter) + tracking;
    }
    set_colour(cr, palette::ink);
    cairo_set_line_width(cr, 3);
    cairo_stroke_preserve(cr);
    set_colour(cr, {255, 240, 200});
    cairo_fill(cr);

    const double gap = 14;
    for (int side = 0; side < 2; ++side) {
        const double dx = side == 0 ? (title_width - width) / 2 - gap : (title_width + width) / 2 + gap;
        circle(cr, dx, baseline - 5, 5.5);
        set_colour(cr, palette::ink);
        cairo_fill(cr);
        circle(cr, dx, baseline - 5, 4.2);
        set_colour(cr, side == 0 ? rgb{52, 54, 62} : rgb{244, 240, 228});
        cairo_fill(cr);
    }
}

} // namespace

int title_left(const picture& title)
{
    return screen_centre_x - title.width() / 2;
}

picture draw_title(const picture& background)
{
    layer l(title_width, title_height);
    cairo_t* cr = l.cr();
    const double left = word_left(cr);
    paint_word_shadow(cr, left);
    paint_word(cr, left);
    paint_tagline(cr);
    const picture ground = background.crop(screen_centre_x - title_width / 2, 0, title_width, title_height);
    picture image = compose_over(l, ground);
    fit_to_screen(image);
    return image;
}
