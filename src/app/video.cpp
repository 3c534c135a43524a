// SPDX-License-Identifier: GPL-3.0-or-later
// SDL start-up and the window. SDL runs without an event thread, so the
// event filter runs inside SDL_PollEvent on the main thread.
#include "app/video.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "app/input.h"
#include "gfx/screen.h"
#include "host/display_loss.h"
#include "layout/layout.h"
#include "platform/platform.h"

bool is_unrequested_offscreen_driver(const char* driver, const char* requested)
{
    const bool offscreen = std::strcmp(driver, "dummy") == 0 || std::strcmp(driver, "offscreen") == 0;
    if (!offscreen)
        return false;
    return requested == nullptr || strcasecmp(requested, driver) != 0;
}

namespace {

// With SDL 1.2 running on SDL2, a machine without a display makes SDL2 fall
// back on an off-screen driver, and the game would run unseen and forever.
// That counts as having no usable video device.
void refuse_invisible_display()
{
    char driver[32] = "";
    if (SDL_VideoDriverName(driver, sizeof driver) == nullptr)
        return;
    if (!is_unrequested_offscreen_driver(driver, std::getenv("SDL_VIDEODRIVER")))
        return;
    SDL_Quit();
    std::fprintf(stderr, "Couldn't initialize SDL: %s\n", "No display found (SDL fell back on an off-screen driver)");
    std::exit(1);
}

} // namespace

void init_video()
{
    if (SDL_Init(SDL_INIT_VIDEO) < 0) {
        std::fprintf(stderr, "Couldn't initialize SDL: %s\n", SDL_GetError());
        std::exit(1);
    }
    refuse_invisible_display();
    watch_display_connection();
    watch_compositor_connection();
    std::atexit(SDL_Quit);
    SDL_ShowCursor(SDL_ENABLE);
    install_event_filter(event_filter);
    SDL_EnableKeyRepeat(0, 1);
    if (open_screen() == nullptr) {
        std::fprintf(stderr, "Couldn't set %ix%i video mode: %s\n", screen_width, screen_height, SDL_GetError());
        std::exit(2);
    }
}
