// SPDX-License-Identifier: GPL-3.0-or-later
// An RGB picture: the pixels of one image file before it is written.
//
// Pixels are 8-bit red, green and blue in rows from the top. The key
// colour, magenta, marks where a sprite is transparent. A picture owns its
// pixels and is copied like a value.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

struct rgb {
    uint8_t r, g, b;
    bool operator==(const rgb& o) const { return r == o.r && g == o.g && b == o.b; }
    bool operator!=(const rgb& o) const { return !(*this == o); }
};

static_assert(sizeof(rgb) == 3, "rows of rgb are written as bytes");

constexpr rgb key_colour{255, 0, 255};

class picture {
public:
    picture(int width, int height, rgb fill = key_colour);

    int width() const { return width_; }
    int height() const { return height_; }
    rgb& at(int x, int y) { return pixels_[static_cast<std::size_t>(y) * width_ + x]; }
    const rgb& at(int x, int y) const { return pixels_[static_cast<std::size_t>(y) * width_ + x]; }
    bool is_key(int x, int y) const { return at(x, y) == key_colour; }

    // Copies all of `part` with its top-left corner at (x, y).
    void paste(const picture& part, int x, int y);
    // The w x h rectangle at (x, y).
    picture crop(int x, int y, int w, int h) const;

private:
    int width_;
    int height_;
    std::vector<rgb> pixels_;
};
