// SPDX-License-Identifier: GPL-3.0-or-later
// Choosing the scale method in the environment before SDL reads it.
#include "host/window_scaling.h"

#include <cstdlib>

void prefer_crisp_scaling()
{
    const char* scaling = std::getenv(window_scaling_variable);
    if (scaling == nullptr || *scaling == '\0')
        return;
    setenv(scale_method_variable, crisp_scale_method, 0);
}
