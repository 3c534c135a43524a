// SPDX-License-Identifier: GPL-3.0-or-later
// The picture of a window that sdl12-compat scales up. The game keeps its
// fixed screen; sdl12-compat enlarges the window when the user sets
// SDL12COMPAT_WINDOW_SCALING and by default smooths the enlarged picture.
// This keeps the pixels sharp unless the user chose a method.
#pragma once

// The variables sdl12-compat reads when SDL starts.
constexpr const char* window_scaling_variable = "SDL12COMPAT_WINDOW_SCALING";
constexpr const char* scale_method_variable = "SDL12COMPAT_SCALE_METHOD";
// Nearest-neighbour: every screen pixel becomes a block of one colour.
constexpr const char* crisp_scale_method = "nearest";

// When window scaling is asked for (its variable set and not empty) and no
// scale method is, sets the scale method to nearest-neighbour in the
// process's environment. Must run before SDL starts.
void prefer_crisp_scaling();
