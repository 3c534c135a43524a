// SPDX-License-Identifier: GPL-3.0-or-later
// The running executable's path from the link /proc/self/exe.
#include "host/executable_link.h"

#include <climits>
#include <unistd.h>

std::string executable_link()
{
    char target[PATH_MAX];
    const ssize_t n = readlink("/proc/self/exe", target, sizeof target - 1);
    if (n <= 0)
        return {};
    return std::string(target, static_cast<std::size_t>(n));
}
