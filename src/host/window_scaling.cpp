// SPDX-License-Identifier: GPL-3.0-or-later
// Choosing the scale method in the environment before SDL reads it.
#include "host/window_scaling.h"

#include <cstdlib>

namespace {

bool is_set(const char* name)
{
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0';
}

} // namespace

void prefer_crisp_scaling()
{
    if (!is_set(window_scaling_variable) && !is_set(high_dpi_variable))
        return;
    setenv(scale_method_variable, crisp_scale_method, 0);
}
