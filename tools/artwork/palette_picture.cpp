// SPDX-License-Identifier: GPL-3.0-or-later
// Quantisation through libimagequant's C API. Its objects are owned by
// unique_ptrs that destroy them on every way out.
#include "palette_picture.h"

#include <libimagequant.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>

namespace {

// libimagequant adds colours until its own measure of the picture's
// quality (0 to 100) reaches this. At 100 it fills every entry it may and
// the web app's icons grow; at 99 they keep under 210 colours, a mean error
// far below what an eye sees, and smaller files. A picture whose colours
// all fit is quantised at 100, where libimagequant keeps every one.
constexpr int target_quality = 99;
constexpr int full_quality = 100;
// 1 to 10; 1 searches the longest for the best palette.
constexpr int slowest_speed = 1;

struct liq_deleter {
    void operator()(liq_attr* a) const { liq_attr_destroy(a); }
    void operator()(liq_image* i) const { liq_image_destroy(i); }
    void operator()(liq_result* r) const { liq_result_destroy(r); }
};
template <typename T>
using liq_ptr = std::unique_ptr<T, liq_deleter>;

void check(liq_error status, const char* what)
{
    if (status != LIQ_OK)
        throw std::runtime_error(std::string("libimagequant: ") + what + " failed (error " + std::to_string(status) +
                                 ")");
}

liq_color opaque(rgb c)
{
    return liq_color{c.r, c.g, c.b, 255};
}

uint32_t packed(rgb c)
{
    return uint32_t(c.r) << 16 | uint32_t(c.g) << 8 | c.b;
}

// The number of distinct colours among the picture's pixels and `extra`.
std::size_t distinct_colours(const picture& image, const std::vector<rgb>& extra)
{
    std::vector<uint32_t> colours;
    colours.reserve(static_cast<std::size_t>(image.width()) * image.height() + extra.size());
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            colours.push_back(packed(image.at(x, y)));
    for (rgb c : extra)
        colours.push_back(packed(c));
    std::sort(colours.begin(), colours.end());
    return static_cast<std::size_t>(std::unique(colours.begin(), colours.end()) - colours.begin());
}

std::vector<liq_color> rgba_pixels(const picture& image)
{
    std::vector<liq_color> pixels;
    pixels.reserve(static_cast<std::size_t>(image.width()) * image.height());
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            pixels.push_back(opaque(image.at(x, y)));
    return pixels;
}

} // namespace

indexed_picture quantise(const picture& image, int max_colours, const std::vector<rgb>& fixed)
{
    if (max_colours < 1 || max_colours > 256)
        throw std::invalid_argument("a palette holds 1 to 256 colours");
    if (fixed.size() > static_cast<std::size_t>(max_colours))
        throw std::invalid_argument("more fixed colours than the palette holds");
    if (image.width() <= 0 || image.height() <= 0)
        throw std::invalid_argument("an empty picture has no colours");

    const liq_ptr<liq_attr> attr(liq_attr_create());
    if (!attr)
        throw std::runtime_error("libimagequant: out of memory");
    check(liq_set_max_colors(attr.get(), max_colours), "setting the palette size");
    const bool all_fit = distinct_colours(image, fixed) <= static_cast<std::size_t>(max_colours);
    check(liq_set_quality(attr.get(), 0, all_fit ? full_quality : target_quality), "setting the quality");
    check(liq_set_speed(attr.get(), slowest_speed), "setting the speed");

    // libimagequant reads the pixels from here until the image is destroyed.
    const std::vector<liq_color> pixels = rgba_pixels(image);
    const liq_ptr<liq_image> input(liq_image_create_rgba(attr.get(), pixels.data(), image.width(), image.height(), 0));
    if (!input)
        throw std::runtime_error("libimagequant: cannot take the picture");
    for (rgb c : fixed)
        check(liq_image_add_fixed_color(input.get(), opaque(c)), "adding a fixed colour");

    liq_result* quantised = nullptr;
    check(liq_image_quantize(input.get(), attr.get(), &quantised), "quantising");
    const liq_ptr<liq_result> result(quantised);
    check(liq_set_dithering_level(result.get(), 0), "turning dithering off");

    indexed_picture out;
    out.width = image.width();
    out.height = image.height();
    out.indices.resize(pixels.size());
    check(liq_write_remapped_image(result.get(), input.get(), out.indices.data(), out.indices.size()), "remapping");
    // Read after the remapping, which may refine the palette.
    const liq_palette* palette = liq_get_palette(result.get());
    for (unsigned i = 0; i < palette->count; ++i)
        out.palette.push_back(rgb{palette->entries[i].r, palette->entries[i].g, palette->entries[i].b});
    return out;
}
