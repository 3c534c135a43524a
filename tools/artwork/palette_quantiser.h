// SPDX-License-Identifier: GPL-3.0-or-later
// Colour quantisation: an RGB picture turned into a palette of at most 256
// colours and one palette index per pixel, as an 8-bit palette PNG stores
// it. A picture with few enough colours keeps every one of them exactly.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "picture.h"

struct indexed_picture {
    int width = 0;
    int height = 0;
    std::vector<rgb> palette;
    // One index into `palette` per pixel, in rows from the top.
    std::vector<uint8_t> indices;

    rgb at(int x, int y) const { return palette[indices[static_cast<std::size_t>(y) * width + x]]; }
};

// The picture with at most `max_colours` (1..256) colours: median cut
// splits the picture's colours into that many boxes, each box's colour is
// the mean of its pixels, and every pixel takes the nearest of them. No
// dithering. The result depends only on the picture.
indexed_picture quantise(const picture& image, int max_colours = 256);
