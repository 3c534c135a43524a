// SPDX-License-Identifier: GPL-3.0-or-later
// Cairo layers: reading pixels back, blending over a ground, cutting out.
#include "layer.h"

#include <algorithm>
#include <cmath>

namespace {

// Clamping comes before scaling, so blends that drift just outside 0..1 cannot wrap round in the
// byte; halves round up, so 0.5 becomes 128.
uint8_t to_byte(double v)
{
    return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0, 1.0) * 255.0));
}

// The bounds tests run first and keep at() inside the surface; a position outside counts as
// uncovered, which lets next_to_cover probe past the edges.
bool covered(const layer& l, int x, int y, double threshold)
{
    return x >= 0 && y >= 0 && x < l.width() && y < l.height() && l.at(x, y).a >= threshold;
}

bool next_to_cover(const layer& l, int x, int y, double threshold)
{
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (covered(l, x + dx, y + dy, threshold))
                return true;
    return false;
}

} // namespace

// The context is created from surface_, so surface_ must stay declared before cr_ in the class:
// members are initialised in that order.
layer::layer(int width, int height)
    : width_(width), height_(height), surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)),
      cr_(cairo_create(surface_))
{
}

layer::~layer()
{
    cairo_destroy(cr_);
    cairo_surface_destroy(surface_);
}

layer::texel layer::at(int x, int y) const
{
    // Pending drawing has to reach the memory before it is read directly.
    cairo_surface_flush(surface_);
    const unsigned char* row = cairo_image_surface_get_data(surface_) + y * cairo_image_surface_get_stride(surface_);
    uint32_t v;
    // ARGB32 keeps each pixel as one native-endian word, so copying it whole makes the shifts
    // below right on any byte order.
    std::copy(row + 4 * x, row + 4 * x + 4, reinterpret_cast<unsigned char*>(&v));
    const double a = (v >> 24) / 255.0;
    if (a == 0)
        return {0, 0, 0, 0};
    // Cairo stores colour premultiplied by alpha: a stored red of 64 with alpha 128 gives 0.5.
    return {((v >> 16) & 0xFF) / 255.0 / a, ((v >> 8) & 0xFF) / 255.0 / a, (v & 0xFF) / 255.0 / a, a};
}

void set_colour(cairo_t* cr, rgb c, double alpha)
{
    cairo_set_source_rgba(cr, c.r / 255.0, c.g / 255.0, c.b / 255.0, alpha);
}

void add_stop(cairo_pattern_t* p, double offset, rgb c, double alpha)
{
    cairo_pattern_add_color_stop_rgba(p, offset, c.r / 255.0, c.g / 255.0, c.b / 255.0, alpha);
}

// The temporary RGB24 surface has no alpha, so key-coloured pixels are painted as plain magenta.
void paint_picture(cairo_t* cr, const picture& image, double x, double y)
{
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, image.width(), image.height());
    cairo_surface_flush(s);
    unsigned char* data = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    for (int py = 0; py < image.height(); ++py)
        for (int px = 0; px < image.width(); ++px) {
            const rgb c = image.at(px, py);
            const uint32_t v = 0xFF000000u | uint32_t(c.r) << 16 | uint32_t(c.g) << 8 | c.b;
            std::copy(reinterpret_cast<const unsigned char*>(&v), reinterpret_cast<const unsigned char*>(&v) + 4,
                      data + py * stride + 4 * px);
        }
    // Tells Cairo that the pixels were changed behind its back, before it uses them as a source.
    cairo_surface_mark_dirty(s);
    cairo_save(cr);
    cairo_set_source_surface(cr, s, x, y);
    cairo_paint(cr);
    cairo_restore(cr);
    cairo_surface_destroy(s);
}

picture flatten(const layer& l)
{
    picture out(l.width(), l.height());
    for (int y = 0; y < l.height(); ++y)
        for (int x = 0; x < l.width(); ++x) {
            const layer::texel t = l.at(x, y);
            // Multiplying by alpha again amounts to laying the layer over black: white at alpha
            // 128 comes out as 128 grey.
            out.at(x, y) = {to_byte(t.r * t.a), to_byte(t.g * t.a), to_byte(t.b * t.a)};
        }
    return out;
}

picture compose_over(const layer& sprite, const picture& ground)
{
    picture out(sprite.width(), sprite.height());
    for (int y = 0; y < sprite.height(); ++y)
        for (int x = 0; x < sprite.width(); ++x) {
            const layer::texel t = sprite.at(x, y);
            // Skipped pixels keep the key colour that the picture was filled with.
            if (t.a == 0)
                continue;
            const rgb g = ground.at(x, y);
            // White at alpha 51 (0.2) over a ground value of 100 gives 51 + 80 = 131.
            auto blend = [&](double s, uint8_t under) { return to_byte(s * t.a + under / 255.0 * (1 - t.a)); };
            out.at(x, y) = {blend(t.r, g.r), blend(t.g, g.g), blend(t.b, g.b)};
        }
    return out;
}

picture cut_out(const layer& sprite, rgb outline, double threshold)
{
    picture out(sprite.width(), sprite.height());
    for (int y = 0; y < sprite.height(); ++y)
        for (int x = 0; x < sprite.width(); ++x) {
            if (covered(sprite, x, y, threshold)) {
                const layer::texel t = sprite.at(x, y);
                // Alpha is left out here, so a half-covered edge pixel gets its full colour and
                // the silhouette stays hard.
                out.at(x, y) = {to_byte(t.r), to_byte(t.g), to_byte(t.b)};
            } else if (next_to_cover(sprite, x, y, threshold)) {
                // The ring lies outside the shape, so a sprite that touches the layer's border has
                // no outline on that side.
                out.at(x, y) = outline;
            }
        }
    return out;
}
