// SPDX-License-Identifier: GPL-3.0-or-later
// Writing a picture as a PNG file: 8 bits per channel, RGB, no alpha
// channel; or a quantised picture as an 8-bit palette PNG. Neither has
// chunks that vary between runs.
#pragma once

#include <string>

#include "palette_picture.h"
#include "picture.h"

// Both throw std::runtime_error when the file cannot be written; the second
// throws std::invalid_argument, before opening the file, for a palette of
// no or more than 256 colours, or indices that miss the palette or do not
// cover the picture.
void write_png(const std::string& path, const picture& image);
void write_png(const std::string& path, const indexed_picture& image);
