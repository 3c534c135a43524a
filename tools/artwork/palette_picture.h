// SPDX-License-Identifier: GPL-3.0-or-later
// An 8-bit palette picture: at most 256 colours and one palette index per
// pixel, as an 8-bit palette PNG stores it; and an RGB picture brought down
// to one by libimagequant.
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

// The picture with at most `max_colours` (1..256) colours, `fixed` among
// them exactly (each one counts towards the limit). A picture with few
// enough colours keeps every one of them exactly; otherwise libimagequant
// chooses the palette at its best quality and every pixel takes an entry
// without dithering. Throws std::invalid_argument for a limit outside
// 1..256, more fixed colours than it, or an empty picture, and
// std::runtime_error when libimagequant fails.
indexed_picture quantise(const picture& image, int max_colours = 256, const std::vector<rgb>& fixed = {});
