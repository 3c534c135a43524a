// SPDX-License-Identifier: GPL-3.0-or-later
// Choosing the window's whole scale factor from the desktop's hints, and
// handing it to sdl12-compat through the environment: the X display's
// facts on X11, the compositor's first output on Wayland.
#include "host/desktop_scale.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>

#include "host/display_facts.h"
#include "host/video_driver.h"
#include "host/wayland_display.h"
#include "host/window_scaling.h"
#include "layout/layout.h"

namespace {

// The largest factor considered, so that the window's sides stay within
// the signed 16-bit sizes of X.
constexpr int largest_factor = 32767 / screen_height;
// The dots per inch of an X desktop that does not scale.
constexpr double unscaled_dpi = 96;

bool only_space_from(const char* text)
{
    while (std::isspace(static_cast<unsigned char>(*text)))
        ++text;
    return *text == '\0';
}

// The whole number of at least 1 that `text` holds, with nothing else but
// spaces around it.
std::optional<long> whole_number(const char* text)
{
    if (text == nullptr)
        return std::nullopt;
    char* end = nullptr;
    errno = 0;
    const long value = std::strtol(text, &end, 10);
    if (end == text || errno == ERANGE || !only_space_from(end) || value < 1)
        return std::nullopt;
    return value;
}

// The positive, finite number that `text` holds, with nothing else but
// spaces around it.
std::optional<double> positive_number(const char* text)
{
    if (text == nullptr)
        return std::nullopt;
    char* end = nullptr;
    const double value = std::strtod(text, &end);
    if (end == text || !only_space_from(end) || !std::isfinite(value) || !(value > 0))
        return std::nullopt;
    return value;
}

// A scale rounded down to a whole factor from 1 to largest_factor.
int whole_factor(double scale)
{
    return static_cast<int>(std::clamp(std::floor(scale), 1.0, static_cast<double>(largest_factor)));
}

int factor_from_hints(const desktop_scale_hints& hints)
{
    if (const auto gdk = whole_number(hints.gdk_scale))
        return static_cast<int>(std::min<long>(*gdk, largest_factor));
    if (const auto qt = positive_number(hints.qt_scale_factor))
        return whole_factor(*qt);
    if (const auto dpi = positive_number(hints.xft_dpi))
        return whole_factor(*dpi / unscaled_dpi);
    if (hints.output_scale > 0)
        return std::min(hints.output_scale, largest_factor);
    return 1;
}

// Whether the window enlarged by `factor` takes at most nine tenths of the
// display's width and of its height.
bool fits_display(int factor, int width, int height)
{
    return 10 * screen_width * factor <= 9 * width && 10 * screen_height * factor <= 9 * height;
}

} // namespace

int choose_window_scale(const desktop_scale_hints& hints)
{
    int factor = factor_from_hints(hints);
    if (hints.display_width <= 0 || hints.display_height <= 0)
        return factor;
    while (factor > 1 && !fits_display(factor, hints.display_width, hints.display_height))
        --factor;
    return factor;
}

int factor_beyond_output_scale(int factor, int output_scale)
{
    if (output_scale < 1)
        return factor;
    return std::max(1, factor / output_scale);
}

namespace {

// The factor on an X display, from its facts.
int x11_window_scale(desktop_scale_hints hints)
{
    const display_facts display = ask_display();
    hints.xft_dpi = display.xft_dpi ? display.xft_dpi->c_str() : nullptr;
    hints.display_width = display.display_width;
    hints.display_height = display.display_height;
    return choose_window_scale(hints);
}

// The factor that sdl12-compat adds on Wayland, from the output's facts.
int wayland_window_scale(desktop_scale_hints hints)
{
    const wayland_output_facts output = compositor_output();
    hints.output_scale = output.scale;
    hints.display_width = output.width;
    hints.display_height = output.height;
    return factor_beyond_output_scale(choose_window_scale(hints), output.scale);
}

} // namespace

void follow_desktop_scale()
{
    if (std::getenv(window_scaling_variable) != nullptr)
        return;
    desktop_scale_hints hints;
    hints.gdk_scale = std::getenv("GDK_SCALE");
    hints.qt_scale_factor = std::getenv("QT_SCALE_FACTOR");
    const int factor = runs_on_wayland() ? wayland_window_scale(hints) : x11_window_scale(hints);
    if (factor > 1)
        setenv(window_scaling_variable, std::to_string(factor).c_str(), 0);
}
