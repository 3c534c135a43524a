// SPDX-License-Identifier: GPL-3.0-or-later
// Median cut over the picture's distinct colours, weighted by how many
// pixels have each, then a nearest-colour mapping of every pixel.
#include "palette_quantiser.h"

#include <algorithm>
#include <stdexcept>

namespace {

struct colour_count {
    rgb colour;
    uint32_t pixels;
};

uint32_t packed(rgb c)
{
    return uint32_t(c.r) << 16 | uint32_t(c.g) << 8 | c.b;
}

int channel(rgb c, int k)
{
    return k == 0 ? c.r : k == 1 ? c.g : c.b;
}

// The picture's distinct colours in the order of their packed value, with
// the number of pixels of each.
std::vector<colour_count> histogram(const picture& image)
{
    std::vector<uint32_t> values;
    values.reserve(static_cast<std::size_t>(image.width()) * image.height());
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            values.push_back(packed(image.at(x, y)));
    std::sort(values.begin(), values.end());
    std::vector<colour_count> colours;
    for (uint32_t v : values) {
        if (colours.empty() || packed(colours.back().colour) != v)
            colours.push_back({rgb{uint8_t(v >> 16), uint8_t(v >> 8), uint8_t(v)}, 0});
        ++colours.back().pixels;
    }
    return colours;
}

// A run [begin, end) of the colour list, with the pixel-weighted sums that
// give its mean colour and its squared error around that mean.
struct colour_box {
    std::size_t begin, end;
    uint64_t pixels = 0;
    uint64_t sum[3] = {0, 0, 0};
    uint64_t sum_of_squares[3] = {0, 0, 0};

    colour_box(const std::vector<colour_count>& colours, std::size_t b, std::size_t e) : begin(b), end(e)
    {
        for (std::size_t i = begin; i < end; ++i) {
            const colour_count& c = colours[i];
            pixels += c.pixels;
            for (int k = 0; k < 3; ++k) {
                const uint64_t v = channel(c.colour, k);
                sum[k] += v * c.pixels;
                sum_of_squares[k] += v * v * c.pixels;
            }
        }
    }

    double variance_sum(int k) const
    {
        return double(sum_of_squares[k]) - double(sum[k]) * double(sum[k]) / double(pixels);
    }
    double squared_error() const { return variance_sum(0) + variance_sum(1) + variance_sum(2); }
    bool splittable() const { return end - begin > 1; }

    rgb mean() const
    {
        const auto m = [this](int k) { return uint8_t((2 * sum[k] + pixels) / (2 * pixels)); };
        return rgb{m(0), m(1), m(2)};
    }
};

// Sorts the box's colours along its widest channel (by variance) and cuts
// it where half of its pixels lie on either side, keeping at least one
// colour in each half.
std::pair<colour_box, colour_box> split(std::vector<colour_count>& colours, const colour_box& box)
{
    int axis = 0;
    for (int k = 1; k < 3; ++k)
        if (box.variance_sum(k) > box.variance_sum(axis))
            axis = k;
    const auto first = colours.begin() + static_cast<std::ptrdiff_t>(box.begin);
    const auto last = colours.begin() + static_cast<std::ptrdiff_t>(box.end);
    // The packed value breaks ties, so the order depends only on the colours.
    std::sort(first, last, [axis](const colour_count& a, const colour_count& b) {
        const int ca = channel(a.colour, axis), cb = channel(b.colour, axis);
        return ca != cb ? ca < cb : packed(a.colour) < packed(b.colour);
    });
    std::size_t cut = box.begin + 1;
    uint64_t below = colours[box.begin].pixels;
    while (cut + 1 < box.end && 2 * (below + colours[cut].pixels) <= box.pixels)
        below += colours[cut++].pixels;
    return {colour_box(colours, box.begin, cut), colour_box(colours, cut, box.end)};
}

std::size_t nearest(const std::vector<rgb>& palette, rgb c)
{
    std::size_t best = 0;
    int best_distance = 0;
    for (std::size_t i = 0; i < palette.size(); ++i) {
        const int dr = int(c.r) - palette[i].r, dg = int(c.g) - palette[i].g, db = int(c.b) - palette[i].b;
        const int distance = dr * dr + dg * dg + db * db;
        if (i == 0 || distance < best_distance) {
            best = i;
            best_distance = distance;
        }
    }
    return best;
}

} // namespace

indexed_picture quantise(const picture& image, int max_colours)
{
    if (max_colours < 1 || max_colours > 256)
        throw std::invalid_argument("a palette holds 1 to 256 colours");
    if (image.width() <= 0 || image.height() <= 0)
        throw std::invalid_argument("an empty picture has no colours");

    std::vector<colour_count> colours = histogram(image);
    // The box with the largest squared error is cut next, so the colours
    // that cover many pixels with much variety get the most palette
    // entries; a box of one colour is never cut, so a picture with few
    // enough colours keeps them all.
    std::vector<colour_box> boxes{colour_box(colours, 0, colours.size())};
    while (boxes.size() < static_cast<std::size_t>(max_colours)) {
        std::size_t worst = boxes.size();
        for (std::size_t i = 0; i < boxes.size(); ++i)
            if (boxes[i].splittable() && (worst == boxes.size() || boxes[i].squared_error() > boxes[worst].squared_error()))
                worst = i;
        if (worst == boxes.size())
            break;
        auto halves = split(colours, boxes[worst]);
        boxes[worst] = halves.first;
        boxes.push_back(halves.second);
    }

    indexed_picture result;
    result.width = image.width();
    result.height = image.height();
    for (const colour_box& box : boxes)
        result.palette.push_back(box.mean());
    std::sort(result.palette.begin(), result.palette.end(),
              [](rgb a, rgb b) { return packed(a) < packed(b); });
    result.palette.erase(std::unique(result.palette.begin(), result.palette.end()), result.palette.end());

    // Each distinct colour is looked up once; the pixels find theirs by
    // binary search in the list, which is sorted by packed value again.
    std::sort(colours.begin(), colours.end(),
              [](const colour_count& a, const colour_count& b) { return packed(a.colour) < packed(b.colour); });
    std::vector<uint8_t> index_of(colours.size());
    for (std::size_t i = 0; i < colours.size(); ++i)
        index_of[i] = static_cast<uint8_t>(nearest(result.palette, colours[i].colour));
    result.indices.reserve(static_cast<std::size_t>(image.width()) * image.height());
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const uint32_t v = packed(image.at(x, y));
            const auto found = std::lower_bound(colours.begin(), colours.end(), v,
                                                [](const colour_count& c, uint32_t value) { return packed(c.colour) < value; });
            result.indices.push_back(index_of[static_cast<std::size_t>(found - colours.begin())]);
        }
    return result;
}
