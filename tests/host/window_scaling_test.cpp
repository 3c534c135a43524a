// SPDX-License-Identifier: GPL-3.0-or-later
// The scale method chosen for a scaled-up window: nearest-neighbour only
// when scaling is asked for and the user named no method.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "host/window_scaling.h"
#include "support/environment.h"

TEST(window_scaling, nearest_only_when_scaling_and_no_method_given)
{
    struct {
        const char* scaling;
        const char* method_before;
        const char* method_after;
    } const cases[] = {
        {nullptr, nullptr, nullptr},
        {"", nullptr, nullptr},
        {"2", nullptr, "nearest"},
        {"1.5", nullptr, "nearest"},
        {"2", "linear", "linear"},
        {"2", "", ""},
        {nullptr, "linear", "linear"},
    };
    for (const auto& c : cases) {
        put_environment(window_scaling_variable, c.scaling);
        put_environment(scale_method_variable, c.method_before);
        prefer_crisp_scaling();
        const std::string label = std::string("scaling ") + (c.scaling ? c.scaling : "(unset)") + ", method " +
                                  (c.method_before ? c.method_before : "(unset)");
        expect_environment(scale_method_variable, c.method_after, label);
    }
    put_environment(window_scaling_variable, nullptr);
    put_environment(scale_method_variable, nullptr);
}
