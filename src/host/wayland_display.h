// SPDX-License-Identifier: GPL-3.0-or-later
// The game's own connection to the Wayland compositor, beside SDL's. Opened
// before SDL starts, it tells whether the session's compositor answers and
// what its first output is like (the scale that it enlarges windows by and
// its size in device pixels); it then stays open for the whole run, only to
// tell a compositor that has gone from a window that was closed. The
// connection is this file's alone; builds without Wayland (the browser's
// among them) have none, and every question gets "no".
#pragma once

#include <string>

// An output as the compositor describes it; 0 where it said nothing.
struct wayland_output_facts {
    // The whole factor by which the compositor enlarges windows there.
    int scale = 0;
    // The current mode's size in device pixels, turned as the output is.
    int width = 0;
    int height = 0;
};

// Connects to the compositor that WAYLAND_DISPLAY names (wayland-0 when it
// is not set) and reads the first output it announces. False, without a
// message, when there is no compositor to answer; also when WAYLAND_SOCKET
// hands a connection over, which belongs to SDL. A second call does
// nothing but give the first call's answer.
bool connect_to_compositor();

// The first output's facts, once connect_to_compositor has succeeded.
wayland_output_facts compositor_output();

// The name of the compositor's socket, as a message names it.
std::string compositor_name();

// True when the compositor has closed the connection (it ended, crashed or
// the session is over) or does not answer within a second: asks it for an
// answer and waits for it. A run without a connection counts as not lost.
bool compositor_lost();

// From now on, calls `on_close` on a thread of its own as soon as the
// compositor closes the connection; the terminating signals stay with the
// program's own thread. Does nothing without a connection. `on_close`
// must end the process.
void watch_for_compositor_close(void (*on_close)());
