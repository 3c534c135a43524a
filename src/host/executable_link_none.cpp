// SPDX-License-Identifier: GPL-3.0-or-later
// A host without a file system has no executable's path to read.
#include "host/executable_link.h"

std::string executable_link()
{
    return {};
}
