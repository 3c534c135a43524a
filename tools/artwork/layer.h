// SPDX-License-Identifier: GPL-3.0-or-later
// Cairo drawing layers and their conversion into pictures.
//
// A layer is a Cairo ARGB32 image surface with its drawing context, owned
// by the layer. Sprites are drawn on transparent layers and then turned
// into pictures in one of two ways: laid over the ground they will stand
// on, so that soft edges are blended against it (compose_over), or with a
// hard silhouette and a one-pixel outline that suits any ground (cut_out).
// Either way the pixels that the sprite leaves untouched become the key.
#pragma once

#include <cairo.h>

#include "picture.h"

class layer {
public:
    layer(int width, int height);
    ~layer();
    layer(const layer&) = delete;
    layer& operator=(const layer&) = delete;

    cairo_t* cr() const { return cr_; }
    int width() const { return width_; }
    int height() const { return height_; }

    // Colour and alpha (0..1) at (x, y), alpha divided out of the colour.
    struct texel {
        double r, g, b, a;
    };
    texel at(int x, int y) const;

private:
    int width_;
    int height_;
    cairo_surface_t* surface_;
    cairo_t* cr_;
};

// Cairo colour from 8-bit channels.
void set_colour(cairo_t* cr, rgb c, double alpha = 1.0);
void add_stop(cairo_pattern_t* p, double offset, rgb c, double alpha = 1.0);

// Paints `image` into the layer with its top-left corner at (x, y).
void paint_picture(cairo_t* cr, const picture& image, double x, double y);

// The layer as an opaque picture (alpha is ignored).
picture flatten(const layer& l);

// The layer laid over `ground` (same size): pixels the layer does not touch
// become the key, the others the blend of layer and ground.
picture compose_over(const layer& sprite, const picture& ground);

// The layer's pixels with at least `threshold` coverage, in their own
// colour; around them a one-pixel ring (eight neighbours) of `outline`;
// the key elsewhere.
picture cut_out(const layer& sprite, rgb outline, double threshold = 0.5);
