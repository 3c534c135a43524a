// SPDX-License-Identifier: GPL-3.0-or-later
// What the display tells about its scale before SDL opens it: the X
// resource Xft.dpi and the size of the screen. Builds without X11 ask
// nothing.
#pragma once

#include <optional>
#include <string>

struct display_facts {
    // The value of Xft.dpi in the display's resource database, if it has one.
    std::optional<std::string> xft_dpi;
    // The default screen's size in pixels; 0 x 0 when no display answered.
    int display_width = 0;
    int display_height = 0;
};

// Opens the display named by DISPLAY, reads the facts and closes it again.
// A display that cannot be opened gives empty facts, without a message.
display_facts ask_display();
