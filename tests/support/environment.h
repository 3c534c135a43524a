// SPDX-License-Identifier: GPL-3.0-or-later
// Setting and checking the test process's own environment, for tests of
// code that reads or sets variables at start-up.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

// Sets the variable `name` to `value`, or unsets it when `value` is null.
inline void put_environment(const char* name, const char* value)
{
    if (value == nullptr)
        unsetenv(name);
    else
        setenv(name, value, 1);
}

// Expects the variable `name` to hold `expected`, or to be unset when
// `expected` is null; `label` names the case in a failure.
inline void expect_environment(const char* name, const char* expected, const std::string& label)
{
    const char* value = std::getenv(name);
    if (expected == nullptr)
        EXPECT_EQ(value, nullptr) << label;
    else
        EXPECT_STREQ(value, expected) << label;
}
