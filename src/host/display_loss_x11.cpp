// SPDX-License-Identifier: GPL-3.0-or-later
// The lost display noticed through Xlib's handler of a broken connection.
//
// SDL opens its X display through the same libX11 as this program, and the
// handler is one for the whole process. SDL installs none of its own, so
// the handler replaced is Xlib's default, which writes its own message and
// calls exit: nothing to hand on to.
//
// Xlib writes to the server's socket with writev, which raises SIGPIPE when
// the server has gone; its default action ends the process at once, with
// neither the message nor status 1. Xlib mostly reads the connection's end
// first, but a write that comes just as the server goes (two computers
// playing, which draw without pause) meets the closed socket. With SIGPIPE
// ignored, that write fails instead, and Xlib calls the handler as for a
// read.
#include "host/display_loss.h"

#include <SDL.h>
#include <X11/Xlib.h>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <unistd.h>

namespace {

// Xlib expects no return from this handler.
int end_on_lost_display(Display* display)
{
    std::fprintf(stderr, "Lost the connection to the display %s\n", DisplayString(display));
    _exit(1);
}

bool on_x11()
{
    char driver[32] = "";
    return SDL_VideoDriverName(driver, sizeof driver) != nullptr && std::strcmp(driver, "x11") == 0;
}

} // namespace

void watch_display_connection()
{
    if (!on_x11())
        return;
    std::signal(SIGPIPE, SIG_IGN);
    XSetIOErrorHandler(end_on_lost_display);
}
