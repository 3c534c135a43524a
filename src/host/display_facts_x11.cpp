// SPDX-License-Identifier: GPL-3.0-or-later
// The display's facts read through Xlib on a short connection of our own,
// closed before SDL opens its own. Xft.dpi comes from the resource
// database that the desktop keeps on the root window (RESOURCE_MANAGER),
// read with Xlib's resource manager.
#include "host/display_facts.h"

#include <X11/Xlib.h>
#include <X11/Xresource.h>
#include <cstring>

namespace {

std::optional<std::string> xft_dpi_of(Display* display)
{
    const char* resources = XResourceManagerString(display);
    if (resources == nullptr)
        return std::nullopt;
    XrmInitialize();
    XrmDatabase database = XrmGetStringDatabase(resources);
    if (database == nullptr)
        return std::nullopt;
    std::optional<std::string> dpi;
    char* type = nullptr;
    XrmValue value{};
    if (XrmGetResource(database, "Xft.dpi", "Xft.Dpi", &type, &value) && value.addr != nullptr)
        dpi.emplace(value.addr, strnlen(value.addr, value.size));
    XrmDestroyDatabase(database);
    return dpi;
}

} // namespace

display_facts ask_display()
{
    display_facts facts;
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr)
        return facts;
    const int screen = DefaultScreen(display);
    facts.display_width = DisplayWidth(display, screen);
    facts.display_height = DisplayHeight(display, screen);
    facts.xft_dpi = xft_dpi_of(display);
    XCloseDisplay(display);
    return facts;
}
