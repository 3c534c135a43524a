// SPDX-License-Identifier: GPL-3.0-or-later
// Which of SDL's video drivers the game runs on, chosen before SDL starts.
// SDL 2 prefers X11 wherever DISPLAY is set, so in a Wayland session the
// game would run through Xwayland, enlarged and smoothed by the compositor
// on a HiDPI screen. Where the session's compositor answers, the game asks
// for the wayland driver itself (x11 after it, should SDL's wayland driver
// fail), and where it runs on Wayland it asks sdl12-compat for a window of
// device pixels (SDL12COMPAT_HIGHDPI), which the compositor then shows
// without enlarging. The player's own SDL_VIDEODRIVER and
// SDL12COMPAT_HIGHDPI are left as they are.
#pragma once

// The variable SDL 2 reads when it starts (sdl12-compat's high-DPI switch
// is in host/window_scaling.h).
constexpr const char* video_driver_variable = "SDL_VIDEODRIVER";
// What the game asks for in a Wayland session.
constexpr const char* wayland_drivers = "wayland,x11";

// True when `drivers`, a comma-separated list of SDL's driver names as
// SDL_VIDEODRIVER holds it, tries wayland first (in any case of letters).
bool names_wayland_first(const char* drivers);

// Chooses the driver as described above and remembers whether the game
// runs on Wayland. A session is a Wayland one where WAYLAND_DISPLAY is set
// and its compositor answers (host/wayland_display.h). Must run before SDL
// starts, and before follow_desktop_scale and prefer_crisp_scaling.
void choose_video_driver();

// Whether choose_video_driver chose, or found the player had chosen,
// Wayland.
bool runs_on_wayland();
