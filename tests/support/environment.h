// SPDX-License-Identifier: GPL-3.0-or-later
// Setting the test process's own environment, for tests of code that reads
// variables at start-up.
#pragma once

#include <cstdlib>

// Sets the variable `name` to `value`, or unsets it when `value` is null.
inline void put_environment(const char* name, const char* value)
{
    if (value == nullptr)
        unsetenv(name);
    else
        setenv(name, value, 1);
}
