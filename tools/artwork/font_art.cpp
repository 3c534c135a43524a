// SPDX-License-Identifier: GPL-3.0-or-later
// font.png: the bitmap font, 17 rows: the marker row and 16 drawn rows.
//
// Glyphs "!" to "~" are set in DejaVu Sans Bold without antialiasing, so
// every pixel is either glyph, outline or key. The glyph pixels are light,
// shaded from white at the top to pale gold at the bottom; around them runs
// a one-pixel dark outline. Marker runs of two magenta pixels separate the
// glyphs in row 0. A glyph's body is its ink and the column of its right
// outline plus one free column; its left outline lies in the right half of
// the run before it, which the game draws as the glyph's margin. Magenta,
// the key colour, fills the bottom-left pixel and everything no glyph uses.
#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "artwork.h"
#include "layer.h"
#include "palette.h"
#include "screen_colours.h"

namespace {

constexpr int font_rows = 17;
constexpr int run_width = 2;
constexpr int spacing = 2;
constexpr double type_size = 14;
// Row of the image on which the glyphs stand.
constexpr int baseline_row = 13;
constexpr int scratch_width = 48;
constexpr int scratch_left = 12;

struct glyph {
    std::vector<std::vector<bool>> ink; // [row][column] over rows 0..16
    int width;
};

void use_bitmap_typeface(cairo_t* cr)
{
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, type_size);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_NONE);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_FULL);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_ON);
    cairo_set_font_options(cr, options);
    cairo_font_options_destroy(options);
}

// The glyph's ink, trimmed to its columns. Ink in rows that would leave no
// room for the outline inside rows 1 to 16 is an error.
glyph render_glyph(char ch)
{
    layer l(scratch_width, font_rows);
    cairo_t* cr = l.cr();
    use_bitmap_typeface(cr);
    cairo_set_source_rgb(cr, 1, 1, 1);
    const char text[2] = {ch, 0};
    cairo_move_to(cr, scratch_left, baseline_row);
    cairo_show_text(cr, text);
    int first = scratch_width, last = -1;
    for (int y = 0; y < font_rows; ++y)
        for (int x = 0; x < scratch_width; ++x)
            if (l.at(x, y).a >= 0.5) {
                first = std::min(first, x);
                last = std::max(last, x);
                if (y < 2 || y > font_rows - 2)
                    throw std::runtime_error(std::string("glyph '") + ch + "' does not fit the font's rows");
            }
    glyph g{std::vector<std::vector<bool>>(font_rows, std::vector<bool>(std::max(last - first + 1, 1))),
            std::max(last - first + 1, 1)};
    for (int y = 0; y < font_rows; ++y)
        for (int x = first; x <= last; ++x)
            g.ink[y][x - first] = l.at(x, y).a >= 0.5;
    return g;
}

rgb glyph_colour(int row)
{
    const double t = std::clamp((row - 3) / 10.0, 0.0, 1.0);
    // Never negative, so adding a half rounds to nearest, as the committed
    // artwork was drawn.
    auto mix = [t](uint8_t a, uint8_t b) {
        return static_cast<uint8_t>(a + (b - a) * t + 0.5); // NOLINT(bugprone-incorrect-roundings)
    };
    const rgb top = palette::glyph_top, bottom = palette::glyph_bottom;
    return snap_565({mix(top.r, bottom.r), mix(top.g, bottom.g), mix(top.b, bottom.b)});
}

bool ink_at(const glyph& g, int x, int y)
{
    return x >= 0 && x < g.width && y >= 0 && y < font_rows && g.ink[y][x];
}

bool beside_ink(const glyph& g, int x, int y)
{
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (ink_at(g, x + dx, y + dy))
                return true;
    return false;
}

// Draws glyph g with its body starting at column `body`; its outline
// reaches one column to the left of the body and one to the right of the
// ink.
void place_glyph(picture& image, const glyph& g, int body)
{
    const rgb outline = snap_565(palette::ink);
    for (int y = 1; y < font_rows; ++y)
        for (int x = -1; x <= g.width; ++x) {
            if (ink_at(g, x, y))
                image.at(body + x, y) = glyph_colour(y);
            else if (beside_ink(g, x, y))
                image.at(body + x, y) = outline;
        }
}

} // namespace

picture draw_font()
{
    std::vector<glyph> glyphs;
    for (char ch = '!'; ch <= '~'; ++ch)
        glyphs.push_back(render_glyph(ch));
    int width = run_width;
    for (const glyph& g : glyphs)
        width += g.width + spacing + run_width;

    picture image(width, font_rows);
    const rgb unused_marker_row = snap_565(palette::ink);
    for (int x = 0; x < width; ++x)
        image.at(x, 0) = unused_marker_row;
    int x = 0;
    for (const glyph& g : glyphs) {
        image.at(x, 0) = key_colour;
        image.at(x + 1, 0) = key_colour;
        x += run_width;
        place_glyph(image, g, x);
        x += g.width + spacing;
    }
    image.at(x, 0) = key_colour;
    image.at(x + 1, 0) = key_colour;
    return image;
}
