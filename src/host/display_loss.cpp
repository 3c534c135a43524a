// SPDX-License-Identifier: GPL-3.0-or-later
// The lost Wayland compositor, told from a closed window by the game's own
// connection to it when SDL asks the program to quit.
#include "host/display_loss.h"

#include <cstdio>
#include <unistd.h>

#include "host/wayland_display.h"

void end_if_display_lost()
{
    if (!compositor_lost())
        return;
    std::fprintf(stderr, "Lost the connection to the display %s\n", compositor_name().c_str());
    _exit(1);
}
