// SPDX-License-Identifier: GPL-3.0-or-later
// The window's size from the desktop's scale. On a HiDPI screen the desktop
// says how much it enlarges everything (GDK_SCALE, QT_SCALE_FACTOR, the X
// resource Xft.dpi, a Wayland output's scale); the game enlarges its
// 320 x 360 window by the same whole factor through sdl12-compat, which
// keeps the game's own screen and maps the mouse back. A factor is never so
// large that the window would not fit on the screen. On Wayland the
// compositor's scale is already in the window's device pixels (a high-DPI
// window, host/video_driver.h), and sdl12-compat adds only what is left.
#pragma once

// What the desktop says, as text where it comes as text: null where a
// variable or the resource is not set; the Wayland output's scale 0 where
// there is none. The screen's size in (device) pixels is 0 x 0 where no
// display could be asked.
struct desktop_scale_hints {
    const char* gdk_scale = nullptr;
    const char* qt_scale_factor = nullptr;
    const char* xft_dpi = nullptr;
    int output_scale = 0;
    int display_width = 0;
    int display_height = 0;
};

// The whole factor to enlarge the window by, at least 1. The first hint
// that holds a usable value decides, in this order: GDK_SCALE (a whole
// number from 1), QT_SCALE_FACTOR (a positive number, rounded down, at
// least 1), Xft.dpi (a positive number of dots per inch, 96 to a factor,
// rounded down, at least 1), the output's scale (from 1); with none, 1.
// The factor is then lowered
// until the window takes at most nine tenths of the screen's height and of
// its width, leaving room for a title bar and a panel.
int choose_window_scale(const desktop_scale_hints& hints);

// The part of the whole factor `factor` that is left for sdl12-compat on a
// Wayland output that enlarges by `output_scale` itself: the factor divided
// by the scale, rounded down, at least 1.
int factor_beyond_output_scale(int factor, int output_scale);

// Where the user has not set SDL12COMPAT_WINDOW_SCALING (set to anything,
// 1 and empty included, it is left alone), sets it to the factor chosen
// from the environment and the display when that is more than 1: the X
// display, or on Wayland (after choose_video_driver chose it) the
// compositor's first output, whose scale counts instead of Xft.dpi. Asking
// the display fails quietly: then the environment alone decides. Must run
// before SDL starts, after choose_video_driver and before
// prefer_crisp_scaling.
void follow_desktop_scale();
