// SPDX-License-Identifier: GPL-3.0-or-later
// The lost Wayland compositor, told from a closed window by the game's own
// connection to it: asked when SDL asks the program to quit, and watched
// from the moment SDL has opened its display.
#include "host/display_loss.h"

#include <cstdio>
#include <unistd.h>

#include "host/wayland_display.h"

namespace {

[[noreturn]] void end_on_lost_compositor()
{
    std::fprintf(stderr, "Lost the connection to the display %s\n", compositor_name().c_str());
    _exit(1);
}

} // namespace

void end_if_display_lost()
{
    if (compositor_lost())
        end_on_lost_compositor();
}

void watch_compositor_connection()
{
    watch_for_compositor_close(end_on_lost_compositor);
}
