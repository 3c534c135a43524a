// SPDX-License-Identifier: GPL-3.0-or-later
// The scale method chosen for a scaled-up window: nearest-neighbour only
// when scaling or high DPI is asked for and the user named no method.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "host/window_scaling.h"
#include "support/environment.h"

// Each row sets the three variables, runs prefer_crisp_scaling and compares the method variable
// with the expected text. An empty scaling or high DPI value counts as not asked for, but an empty
// method counts as the user's own and stays empty. The variables belong to the whole process, so
// they are cleared at the end.
TEST(window_scaling, nearest_only_when_scaling_and_no_method_given)
{
    struct {
        const char* scaling;
        const char* high_dpi;
        const char* method_before;
        const char* method_after;
    } const cases[] = {
        {nullptr, nullptr, nullptr, nullptr},   {"", nullptr, nullptr, nullptr},    {"2", nullptr, nullptr, "nearest"},
        {"1.5", nullptr, nullptr, "nearest"},   {"2", nullptr, "linear", "linear"}, {"2", nullptr, "", ""},
        {nullptr, nullptr, "linear", "linear"}, {nullptr, "1", nullptr, "nearest"}, {nullptr, "", nullptr, nullptr},
        {nullptr, "1", "linear", "linear"},
    };
    const auto text = [](const char* value) { return value ? std::string(value) : std::string("(unset)"); };
    for (const auto& c : cases) {
        put_environment(window_scaling_variable, c.scaling);
        put_environment(high_dpi_variable, c.high_dpi);
        // Set anew for each row, since the call below may have written "nearest" here in the row
        // before.
        put_environment(scale_method_variable, c.method_before);
        prefer_crisp_scaling();
        const std::string label =
            "scaling " + text(c.scaling) + ", high DPI " + text(c.high_dpi) + ", method " + text(c.method_before);
        expect_environment(scale_method_variable, c.method_after, label);
    }
    put_environment(window_scaling_variable, nullptr);
    put_environment(high_dpi_variable, nullptr);
    put_environment(scale_method_variable, nullptr);
}
