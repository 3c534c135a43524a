// SPDX-License-Identifier: GPL-3.0-or-later
// A folder of the test process's own in the temporary folder, for the
// files a test writes: made with a unique name at first use and removed
// with its contents when the process exits. Tests running side by side,
// from this build or another, never meet in it.
#pragma once

#include <string>

// The path of `name` in the process's own temporary folder.
std::string own_temp_path(const std::string& name);
