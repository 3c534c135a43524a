// SPDX-License-Identifier: GPL-3.0-or-later
// The web app's icons: the desktop icon at the two sizes a browser installs
// from, 192 and 512 pixels, and a maskable one for launchers that cut every
// icon to a shape of their own (a circle, a rounded square). The maskable
// icon is the board running out to every edge, with the four discs around
// its centre inside the circle of 40% of the size that every mask keeps.
// A browser stores them all when the site is first visited, so they are
// written as palette PNGs of at most 256 colours, less than half the size
// of RGB ones and alike to the eye; the felt keeps the colour of the game's
// own board.
#include <filesystem>
#include <string>

#include "artwork.h"
#include "layer.h"
#include "palette.h"
#include "png_writer.h"

namespace {

constexpr int web_icon_sizes[] = {192, 512};
constexpr int maskable_size = 512;
// The four centre cells span this share of the maskable icon, which keeps
// the discs and their shadows about 0.37 of the size from its centre.
constexpr double maskable_motif_share = 0.625;

void paint_maskable_icon(cairo_t* cr, double size)
{
    const double cell = maskable_motif_share * size / 2;
    // Whole cells from the centre crossing outwards, past every edge.
    const int reach = static_cast<int>(size / 2 / cell) + 1;
    cairo_save(cr);
    cairo_translate(cr, size / 2, size / 2);
    cairo_scale(cr, cell / cell_size, cell / cell_size);
    for (int cx = -reach; cx < reach; ++cx)
        for (int cy = -reach; cy < reach; ++cy)
            paint_cell(cr, cx * cell_size, cy * cell_size);
    for (int cx = -1; cx < 1; ++cx) {
        for (int cy = -1; cy < 1; ++cy) {
            cairo_save(cr);
            cairo_translate(cr, cx * cell_size, cy * cell_size);
            paint_disc(cr, cx == cy ? first_disc : second_disc);
            cairo_restore(cr);
        }
    }
    cairo_restore(cr);
}

} // namespace

void write_web_icons(const std::string& folder)
{
    const std::filesystem::path out(folder);
    std::filesystem::create_directories(out);
    for (int size : web_icon_sizes) {
        layer icon(size, size);
        paint_icon(icon.cr(), size);
        write_png((out / ("flipora-" + std::to_string(size) + ".png")).string(),
                  quantise(flatten(icon), 256, {palette::felt}));
    }
    layer maskable(maskable_size, maskable_size);
    paint_maskable_icon(maskable.cr(), maskable_size);
    write_png((out / ("flipora-maskable-" + std::to_string(maskable_size) + ".png")).string(),
              quantise(flatten(maskable), 256, {palette::felt}));
}
