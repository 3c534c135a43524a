// SPDX-License-Identifier: GPL-3.0-or-later
// Writing a picture as a PNG file: 8 bits per channel, RGB, no alpha
// channel and no chunks that vary between runs.
#pragma once

#include <string>

#include "picture.h"

// Throws std::runtime_error when the file cannot be written.
void write_png(const std::string& path, const picture& image);
