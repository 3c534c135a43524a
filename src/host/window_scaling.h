// SPDX-License-Identifier: GPL-3.0-or-later
// The picture of a window that sdl12-compat scales up. The game keeps its
// fixed screen; sdl12-compat enlarges the window when the user sets
// SDL12COMPAT_WINDOW_SCALING, or draws it in device pixels on a HiDPI
// Wayland output when SDL12COMPAT_HIGHDPI is set, and by default smooths
// the enlarged picture. This keeps the pixels sharp unless the user chose a
// method.
#pragma once

// The variables sdl12-compat reads when SDL starts.
constexpr const char* window_scaling_variable = "SDL12COMPAT_WINDOW_SCALING";
constexpr const char* scale_method_variable = "SDL12COMPAT_SCALE_METHOD";
constexpr const char* high_dpi_variable = "SDL12COMPAT_HIGHDPI";
// Nearest-neighbour: every screen pixel becomes a block of one colour.
constexpr const char* crisp_scale_method = "nearest";

// When window scaling or high DPI is asked for (either variable set and
// not empty) and no scale method is, sets the scale method to nearest-neighbour in the
// process's environment. Must run before SDL starts.
void prefer_crisp_scaling();
