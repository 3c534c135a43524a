// SPDX-License-Identifier: GPL-3.0-or-later
// The video driver and sdl12-compat's high-DPI switch, set in the process's
// environment before SDL reads it.
#include "host/video_driver.h"

#include <cstdlib>
#include <cstring>
#include <strings.h>

#include "host/wayland_display.h"
#include "host/window_scaling.h"

namespace {

// A driver list from the player wins over the session's own hint; runs_on_wayland reports the
// outcome kept here, false until choose_video_driver has run.
bool on_wayland = false;

bool is_set(const char* value)
{
    return value != nullptr && *value != '\0';
}

} // namespace

bool names_wayland_first(const char* drivers)
{
    if (drivers == nullptr)
        return false;
    const char* wayland = "wayland";
    const std::size_t length = std::strlen(wayland);
    // The name must end right after the match: "Wayland,x11" passes, "wayland2" does not.
    return strncasecmp(drivers, wayland, length) == 0 && (drivers[length] == '\0' || drivers[length] == ',');
}

void choose_video_driver()
{
    const char* requested = std::getenv(video_driver_variable);
    if (is_set(requested)) {
        on_wayland = names_wayland_first(requested) && connect_to_compositor();
    } else if (is_set(std::getenv("WAYLAND_DISPLAY")) && connect_to_compositor()) {
        // Overwrites, because the variable may be set but empty here, and setenv with 0 would keep
        // that empty value.
        setenv(video_driver_variable, wayland_drivers, 1);
        on_wayland = true;
    }
    if (on_wayland)
        setenv(high_dpi_variable, "1", 0);
}

bool runs_on_wayland()
{
    return on_wayland;
}
