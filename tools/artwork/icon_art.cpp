// SPDX-License-Identifier: GPL-3.0-or-later
// The desktop icon: the four centre cells of the board in the initial
// position, drawn from the same cells and discs as the game's images, so
// the menu entry looks like the game. The drawing is vector, made once at
// the size of two cells and scaled to each size the icon theme asks for;
// the theme also gets it as SVG.
#include <cairo-svg.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "artwork.h"
#include "layer.h"
#include "png_writer.h"

void paint_icon(cairo_t* cr, double size)
{
    cairo_save(cr);
    cairo_scale(cr, size / (2 * cell_size), size / (2 * cell_size));
    for (int cx = 0; cx < 2; ++cx) {
        for (int cy = 0; cy < 2; ++cy) {
            paint_cell(cr, cx * cell_size, cy * cell_size);
            cairo_save(cr);
            cairo_translate(cr, cx * cell_size, cy * cell_size);
            paint_disc(cr, cx == cy ? first_disc : second_disc);
            cairo_restore(cr);
        }
    }
    cairo_restore(cr);
}

namespace {

// The sizes of the icon in the hicolor theme, in pixels.
constexpr int icon_sizes[] = {16, 32, 48, 64, 128, 256};
constexpr const char* icon_name = "flipora";

std::filesystem::path apps_folder(const std::filesystem::path& theme, const std::string& size)
{
    std::filesystem::path folder = theme / size / "apps";
    std::filesystem::create_directories(folder);
    return folder;
}

void write_scalable_icon(const std::filesystem::path& file)
{
    const double size = 2 * cell_size;
    cairo_surface_t* surface = cairo_svg_surface_create(file.c_str(), size, size);
    cairo_svg_surface_restrict_to_version(surface, CAIRO_SVG_VERSION_1_1);
    cairo_t* cr = cairo_create(surface);
    paint_icon(cr, size);
    cairo_destroy(cr);
    cairo_surface_finish(surface);
    const cairo_status_t status = cairo_surface_status(surface);
    cairo_surface_destroy(surface);
    if (status != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error("cannot write " + file.string());
}

} // namespace

void write_icon_theme(const std::string& theme_folder)
{
    const std::filesystem::path theme(theme_folder);
    for (int size : icon_sizes) {
        layer icon(size, size);
        paint_icon(icon.cr(), size);
        const std::string name = std::to_string(size) + "x" + std::to_string(size);
        write_png((apps_folder(theme, name) / icon_name).string() + ".png", flatten(icon));
    }
    write_scalable_icon(apps_folder(theme, "scalable") / (std::string(icon_name) + ".svg"));
}
