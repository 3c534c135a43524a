// SPDX-License-Identifier: GPL-3.0-or-later
// Whether the player's SDL_VIDEODRIVER puts the game on Wayland: only where
// wayland is the first driver it names.
#include <gtest/gtest.h>

#include "host/video_driver.h"

TEST(video_driver, wayland_only_when_named_first)
{
    struct {
        const char* drivers;
        bool wayland;
    } const cases[] = {
        {nullptr, false},      {"", false},         {"wayland", true},      {"Wayland", true},
        {"wayland,x11", true}, {"x11", false},      {"x11,wayland", false}, {"waylandx", false},
        {"wayla", false},      {" wayland", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(names_wayland_first(c.drivers), c.wayland) << (c.drivers ? c.drivers : "(unset)");
}
