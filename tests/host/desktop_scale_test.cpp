// SPDX-License-Identifier: GPL-3.0-or-later
// The window's scale factor chosen from the desktop's hints and the
// display's size, and handed to sdl12-compat only where the user set none.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "host/desktop_scale.h"
#include "host/window_scaling.h"
#include "support/environment.h"

namespace {

// Each row of hint strings and a display size goes through expect_factors, which fills a
// desktop_scale_hints and compares the result of choose_window_scale with the row's factor. The
// first four tests share that path. The last two keep tables of their own: one runs
// follow_desktop_scale against the real process environment, the other also checks
// factor_beyond_output_scale. The environment test changes variables for the whole process, so it
// ends by putting DISPLAY back and clearing the other three.
struct scale_case {
    const char* gdk_scale;
    const char* qt_scale_factor;
    const char* xft_dpi;
    // Zero for both sizes means an unknown display; then only the upper bound of 32767 / 360
    // limits the factor.
    int width;
    int height;
    int factor;
};

std::string describe(const scale_case& c)
{
    // Null is tested first, because building a std::string from a null pointer is undefined; the
    // quotes keep an empty hint apart from an unset one.
    const auto text = [](const char* value) { return value ? "'" + std::string(value) + "'" : std::string("unset"); };
    return "GDK_SCALE " + text(c.gdk_scale) + ", QT_SCALE_FACTOR " + text(c.qt_scale_factor) + ", Xft.dpi " +
           text(c.xft_dpi) + ", display " + std::to_string(c.width) + "x" + std::to_string(c.height);
}

// Takes a pointer pair so that tables of different lengths can share it; EXPECT_EQ lets the rows
// after a failing one run too.
void expect_factors(const scale_case* begin, const scale_case* end)
{
    for (const scale_case* c = begin; c != end; ++c) {
        desktop_scale_hints hints;
        hints.gdk_scale = c->gdk_scale;
        hints.qt_scale_factor = c->qt_scale_factor;
        hints.xft_dpi = c->xft_dpi;
        hints.display_width = c->width;
        hints.display_height = c->height;
        EXPECT_EQ(choose_window_scale(hints), c->factor) << describe(*c);
    }
}

} // namespace

TEST(desktop_scale, first_usable_hint_decides)
{
    // GDK_SCALE comes before QT_SCALE_FACTOR, and that before Xft.dpi, which is divided by 96.
    // Fractions round down, but not below 1: 191.9 / 96 gives 1, 288 / 96 gives 3 and 48 / 96
    // still gives 1. A QT_SCALE_FACTOR of 0.5 is usable and settles on 1, though the 192 behind it
    // would give 2.
    const scale_case cases[] = {
        {nullptr, nullptr, nullptr, 2880, 1800, 1}, {nullptr, nullptr, "96", 1920, 1080, 1},
        {nullptr, nullptr, "192", 2880, 1800, 2},   {nullptr, nullptr, "191.9", 2880, 1800, 1},
        {nullptr, nullptr, "144", 2880, 1800, 1},   {nullptr, nullptr, "288", 3840, 2160, 3},
        {nullptr, nullptr, "48", 1920, 1080, 1},    {nullptr, "2.5", nullptr, 3840, 2160, 2},
        {nullptr, "0.5", "192", 2880, 1800, 1},     {nullptr, "1.5", "192", 2880, 1800, 1},
        {"2", nullptr, "288", 3840, 2160, 2},       {"1", "2", "192", 2880, 1800, 1},
        {"3", nullptr, nullptr, 3840, 2160, 3},
    };
    expect_factors(std::begin(cases), std::end(cases));
}

TEST(desktop_scale, unusable_hint_passes_to_the_next)
{
    // GDK_SCALE counts only as a positive whole number, so 1.5 passes on to the Qt factor 2. The
    // whole text must parse: 2x and 192dpi are refused, while white space around a number is
    // allowed. With no usable hint left the factor is 1.
    const scale_case cases[] = {
        {"1.5", "2", nullptr, 2880, 1800, 2},
        {"0", nullptr, "192", 2880, 1800, 2},
        {"-2", nullptr, "192", 2880, 1800, 2},
        {"two", nullptr, "192", 2880, 1800, 2},
        {"", nullptr, "192", 2880, 1800, 2},
        {"2x", nullptr, nullptr, 2880, 1800, 1},
        {"99999999999999999999", nullptr, nullptr, 2880, 1800, 1},
        {nullptr, "abc", "192", 2880, 1800, 2},
        {nullptr, "-2", "192", 2880, 1800, 2},
        {nullptr, "nan", "192", 2880, 1800, 2},
        {nullptr, "inf", "192", 2880, 1800, 2},
        {nullptr, nullptr, "", 2880, 1800, 1},
        {nullptr, nullptr, "192dpi", 2880, 1800, 1},
        {nullptr, nullptr, "-192", 2880, 1800, 1},
        {" 2 ", nullptr, nullptr, 2880, 1800, 2},
        {nullptr, nullptr, "192\t", 2880, 1800, 2},
    };
    expect_factors(std::begin(cases), std::end(cases));
}

TEST(desktop_scale, lowered_until_nine_tenths_of_the_display_hold_the_window)
{
    // Each step of the factor takes 320 columns and 360 rows. On 2560x1440 nine tenths of the
    // height is 1296 rows, room for 3.6 steps, so 5 drops to 3; on 1400x2160 the width decides, as
    // 1260 / 320 is 3.9. The factor stays at 1 even on 100x100, where that does not fit.
    const scale_case cases[] = {
        {"5", nullptr, nullptr, 2560, 1440, 3},
        {"2", nullptr, nullptr, 1024, 768, 1},
        // 720 rows are exactly nine tenths of 800, and 640 columns of 711.1.
        {"2", nullptr, nullptr, 1280, 800, 2},
        {"2", nullptr, nullptr, 1280, 799, 1},
        {"2", nullptr, nullptr, 712, 1800, 2},
        {"2", nullptr, nullptr, 711, 1800, 1},
        {"4", nullptr, nullptr, 1400, 2160, 3},
        {nullptr, nullptr, "960", 2880, 1800, 4},
        {"1000", nullptr, nullptr, 2880, 1800, 4},
        {"2", nullptr, nullptr, 100, 100, 1},
    };
    expect_factors(std::begin(cases), std::end(cases));
}

TEST(desktop_scale, unknown_display_leaves_the_factor_to_the_hints)
{
    // 32767 / 360 is 91 in integer division, the largest factor whose rows stay within 32767 (91 *
    // 360 = 32760).
    const scale_case cases[] = {
        {"3", nullptr, nullptr, 0, 0, 3},
        {nullptr, "2.9", nullptr, 0, 0, 2},
        {nullptr, nullptr, nullptr, 0, 0, 1},
        {"1000", nullptr, nullptr, 0, 0, 32767 / 360},
        {nullptr, "1e300", nullptr, 0, 0, 32767 / 360},
    };
    expect_factors(std::begin(cases), std::end(cases));
}

// Without a display only the environment speaks; a user's own
// SDL12COMPAT_WINDOW_SCALING, whatever it says, is never replaced.
TEST(desktop_scale, environment_set_only_where_the_user_set_nothing)
{
    struct {
        const char* own_scaling;
        const char* gdk_scale;
        const char* qt_scale_factor;
        // Null means still unset: a chosen factor of 1 writes nothing, while 3.5 is written as 3.
        const char* scaling_after;
    } const cases[] = {
        {nullptr, nullptr, nullptr, nullptr}, {nullptr, "1", nullptr, nullptr}, {nullptr, "2", nullptr, "2"},
        {nullptr, nullptr, "3.5", "3"},       {"1", "2", nullptr, "1"},         {"", "2", nullptr, ""},
        {"1.5", nullptr, "3", "1.5"},
    };
    const char* display = std::getenv("DISPLAY");
    const bool had_display = display != nullptr;
    // Copied, because the pointer from getenv may not survive the unsetenv below.
    const std::string saved_display = had_display ? display : "";
    unsetenv("DISPLAY");
    for (const auto& c : cases) {
        put_environment(window_scaling_variable, c.own_scaling);
        put_environment("GDK_SCALE", c.gdk_scale);
        put_environment("QT_SCALE_FACTOR", c.qt_scale_factor);
        follow_desktop_scale();
        const std::string label = std::string("own ") + (c.own_scaling ? c.own_scaling : "(unset)") + ", GDK_SCALE " +
                                  (c.gdk_scale ? c.gdk_scale : "(unset)") + ", QT_SCALE_FACTOR " +
                                  (c.qt_scale_factor ? c.qt_scale_factor : "(unset)");
        expect_environment(window_scaling_variable, c.scaling_after, label);
    }
    // The last row leaves 1.5 and 3 in the process environment, where later tests in this binary
    // would read them.
    put_environment(window_scaling_variable, nullptr);
    put_environment("GDK_SCALE", nullptr);
    put_environment("QT_SCALE_FACTOR", nullptr);
    if (had_display)
        setenv("DISPLAY", saved_display.c_str(), 1);
}

// On Wayland the output's scale stands where Xft.dpi stands on X11, the
// output's mode is the screen, and sdl12-compat adds only what the
// compositor's scale leaves.
TEST(desktop_scale, wayland_output_scale_and_the_part_left_to_sdl12_compat)
{
    struct {
        const char* gdk_scale;
        int output_scale;
        int width;
        int height;
        int factor;
        // The whole quotient of factor and output scale, at least 1: 4 over 2 leaves 2, 3 over 2
        // leaves 1, and an output scale of 0 also gives 1.
        int beyond;
    } const cases[] = {
        {nullptr, 1, 1920, 1080, 1, 1}, {nullptr, 2, 2880, 1800, 2, 1},
        {nullptr, 3, 3840, 2160, 3, 1}, {nullptr, 3, 1920, 1080, 2, 1},
        {"4", 1, 3840, 2160, 4, 4},     {"4", 2, 3840, 2160, 4, 2},
        {"3", 2, 3840, 2160, 3, 1},     {"1", 2, 2880, 1800, 1, 1},
        {nullptr, 0, 1920, 1080, 1, 1}, {nullptr, 1000, 0, 0, 32767 / 360, 1},
    };
    for (const auto& c : cases) {
        desktop_scale_hints hints;
        hints.gdk_scale = c.gdk_scale;
        hints.output_scale = c.output_scale;
        hints.display_width = c.width;
        hints.display_height = c.height;
        const int factor = choose_window_scale(hints);
        const std::string label = std::string("GDK_SCALE ") + (c.gdk_scale ? c.gdk_scale : "unset") + ", scale " +
                                  std::to_string(c.output_scale) + ", output " + std::to_string(c.width) + "x" +
                                  std::to_string(c.height);
        EXPECT_EQ(factor, c.factor) << label;
        EXPECT_EQ(factor_beyond_output_scale(factor, c.output_scale), c.beyond) << label;
    }
}
