// SPDX-License-Identifier: GPL-3.0-or-later
// The path of the running executable, for progdir.cpp alone: read from
// /proc/self/exe (executable_link_proc.cpp), or empty where there is no
// such file (executable_link_none.cpp: the browser's program has no file
// system) or it cannot be read.
#pragma once

#include <string>

std::string executable_link();
