// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up of SDL's video and the window. The window's size and depth are
// in layout/layout.h, its surface `screen` in gfx/screen.h.
#pragma once

// Starts SDL for video, installs the event filter, switches key repeat off
// and opens the 320 x 360 window at 16 bits per pixel. On failure it prints
// one line on stderr and ends the process: status 1 when SDL (or any
// display) cannot be started, 2 when the video mode is refused.
void init_video();

// True when SDL ended up on an off-screen driver ("dummy" or "offscreen")
// that `requested`, the user's SDL_VIDEODRIVER (null when unset), did not
// ask for: SDL then found no display and would run invisibly.
bool is_unrequested_offscreen_driver(const char* driver, const char* requested);
