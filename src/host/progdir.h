// SPDX-License-Identifier: GPL-3.0-or-later
// Maps the program's fixed image paths, which begin with "/PROGDIR/", to
// real paths in the folder that holds the running executable. The folder is
// read from /proc/self/exe, else taken from argv[0]; never from the working
// folder or the environment.
#pragma once

#include <string>

// Remembers argv[0], the fallback when /proc/self/exe cannot be read.
void set_program_argv0(const char* argv0);

// The folder that holds the running program, without a trailing slash.
std::string program_folder();

// `path` with a leading "/PROGDIR/" replaced by the program's folder and a
// slash; other paths come back unchanged.
std::string program_path(const char* path);
