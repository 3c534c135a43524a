// SPDX-License-Identifier: GPL-3.0-or-later
// Grid values of the 5-6-5 screen, ordered dithering and the key bucket.
#include "screen_colours.h"

#include <cmath>

namespace {

uint8_t widen(int level, int bits)
{
    return static_cast<uint8_t>(level << (8 - bits) | level >> (2 * bits - 8));
}

// The grid values just below (or at) and just above `v`.
struct grid_pair {
    uint8_t low, high;
};

grid_pair grid_around(uint8_t v, int bits)
{
    int level = v >> (8 - bits);
    if (widen(level, bits) > v)
        --level;
    const int top = (1 << bits) - 1;
    return {widen(level, bits), widen(level < top ? level + 1 : level, bits)};
}

uint8_t snap_channel(uint8_t v, int bits)
{
    const grid_pair g = grid_around(v, bits);
    return v - g.low <= g.high - v ? g.low : g.high;
}

// Between its two grid neighbours, v goes up where its distance from the
// lower one exceeds the threshold.
uint8_t dither_channel(uint8_t v, int bits, double threshold)
{
    const grid_pair g = grid_around(v, bits);
    if (g.low == v || g.high == g.low)
        return g.low;
    const double fraction = double(v - g.low) / double(g.high - g.low);
    return fraction > threshold ? g.high : g.low;
}

double bayer_threshold(int x, int y)
{
    static const int matrix[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
    return (matrix[y & 3][x & 3] + 0.5) / 16.0;
}

} // namespace

rgb snap_565(rgb c)
{
    return {snap_channel(c.r, 5), snap_channel(c.g, 6), snap_channel(c.b, 5)};
}

bool in_key_bucket(rgb c)
{
    return c.r >= 248 && c.b >= 248 && c.g <= 3;
}

void fit_to_screen(picture& image)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            if (image.is_key(x, y))
                continue;
            rgb& c = image.at(x, y);
            const double t = bayer_threshold(x, y);
            c = {dither_channel(c.r, 5, t), dither_channel(c.g, 6, t), dither_channel(c.b, 5, t)};
            if (in_key_bucket(c))
                c.g = widen(1, 6);
        }
}
