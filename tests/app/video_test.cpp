// SPDX-License-Identifier: GPL-3.0-or-later
// Recognising the off-screen drivers that SDL falls back on without a
// display, unless the user asked for them.
#include <gtest/gtest.h>

#include "app/video.h"

TEST(no_display, off_screen_drivers_count_only_when_asked_for)
{
    struct {
        const char* driver;
        const char* requested;
        bool refused;
    } const cases[] = {
        {"x11", nullptr, false},      {"wayland", nullptr, false}, {"x11", "x11", false},
        {"offscreen", nullptr, true}, {"dummy", nullptr, true},    {"dummy", "x11", true},
        {"dummy", "dummy", false},    {"dummy", "DUMMY", false},   {"offscreen", "offscreen", false},
        {"offscreen", "dummy", true}, {"offscreen", "", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(is_unrequested_offscreen_driver(c.driver, c.requested), c.refused)
            << c.driver << " requested " << (c.requested ? c.requested : "(unset)");
}
