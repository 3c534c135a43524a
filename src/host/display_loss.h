// SPDX-License-Identifier: GPL-3.0-or-later
// Ending the program at once when the connection to the display is lost.
//
// When the X server goes away, Xlib's own handler calls exit, and SDL_Quit,
// an exit handler, then waits on the dead connection for ever, spinning.
#pragma once

// Called once SDL has opened its display. Where the window is on an X
// display, a lost connection from then on writes one line on stderr that
// says so and ends the process with status 1 at once, without the exit
// handlers; so that a write to the lost server does too, the process then
// ignores SIGPIPE. Elsewhere it does nothing.
void watch_display_connection();

// Called when the system asks the program to quit (SDL_QUIT). On Wayland,
// SDL's driver says nothing else when the compositor goes: it sends one
// quit request, as for a closed window, and no more. Where the game's own
// connection to the compositor (host/wayland_display.h) has been closed
// too, this writes the same one line on stderr and ends the process with
// status 1 at once, without the exit handlers; so it does when the
// compositor does not answer within a second. Else it returns, and the
// request is the player's.
void end_if_display_lost();

// Called once SDL has opened its display: from then on, the moment the
// compositor closes the game's own connection, ends the process in the
// same way, wherever the program's thread is (SDL's pump may spin for ever
// on the failed connection). Without a connection it does nothing.
void watch_compositor_connection();
