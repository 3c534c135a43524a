// SPDX-License-Identifier: GPL-3.0-or-later
// For builds without Wayland: never a compositor to ask.
#include "host/wayland_display.h"

bool connect_to_compositor()
{
    return false;
}

wayland_output_facts compositor_output()
{
    return {};
}

std::string compositor_name()
{
    return {};
}

bool compositor_lost()
{
    return false;
}

void watch_for_compositor_close(void (*)())
{
}
