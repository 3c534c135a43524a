// SPDX-License-Identifier: GPL-3.0-or-later
// flipora_artwork: draws the game's six images into the folder given as
// the first argument (the source tree's data/img); when a second one is
// given, the desktop icon into that icon theme folder (a hicolor tree); and
// when a third one is given, the web app's icons into it (data/web). The
// output depends only on this program and the installed DejaVu fonts, not
// on the time or the machine, so running it twice gives the same files.
#include <cstdio>
#include <exception>
#include <string>

#include "artwork.h"
#include "png_writer.h"

int main(int argc, char** argv)
{
    if (argc < 2 || argc > 4) {
        std::fprintf(stderr, "usage: %s OUTPUT_FOLDER [ICON_THEME_FOLDER [WEB_ICON_FOLDER]]\n", argv[0]);
        return 2;
    }
    const std::string folder = std::string(argv[1]) + "/";
    try {
        const picture background = draw_background();
        write_png(folder + "background.png", background);
        const picture tiles = draw_tiles(background);
        write_png(folder + "tiles.png", tiles);
        write_png(folder + "statusbar.png", draw_statusbar());
        write_png(folder + "players.png", draw_players());
        write_png(folder + "title.png", draw_title(background));
        write_png(folder + "font.png", draw_font());
        if (argc >= 3)
            write_icon_theme(argv[2]);
        if (argc == 4)
            write_web_icons(argv[3]);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
