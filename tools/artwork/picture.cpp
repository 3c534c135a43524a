// SPDX-License-Identifier: GPL-3.0-or-later
// Pasting and cropping of RGB pictures.
#include "picture.h"

// The cast makes the multiplication run in size_t rather than int.
picture::picture(int width, int height, rgb fill)
    : width_(width), height_(height), pixels_(static_cast<std::size_t>(width) * height, fill)
{
}

// Nothing is clipped, so `part` must fit inside this picture; its key pixels overwrite what was
// there too.
void picture::paste(const picture& part, int x, int y)
{
    for (int py = 0; py < part.height(); ++py)
        for (int px = 0; px < part.width(); ++px)
            at(x + px, y + py) = part.at(px, py);
}

picture picture::crop(int x, int y, int w, int h) const
{
    picture part(w, h);
    for (int py = 0; py < h; ++py)
        for (int px = 0; px < w; ++px)
            part.at(px, py) = at(x + px, y + py);
    return part;
}
