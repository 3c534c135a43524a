// SPDX-License-Identifier: GPL-3.0-or-later
// PNG files built chunk by chunk, sound or not, for the tests and the
// benchmark of the image loader. A chunk is its big-endian data length, its
// 4-byte type, its data and the CRC of type and data; the length it
// declares may differ from the data it holds. Each function returns a new
// byte string that the caller owns.
#pragma once

#include <cstdint>

#include "support/bytes.h"

// The eight bytes every PNG file starts with.
inline const bytes png_signature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

// The IEND chunk that ends a PNG file: no data, and the CRC of its type.
inline const bytes png_iend = {0, 0, 0, 0, 'I', 'E', 'N', 'D', 0xAE, 0x42, 0x60, 0x82};

// Adds `value` to `out` as four big-endian bytes, as PNG and zlib store
// their numbers.
void put_u32(bytes& out, std::uint32_t value);

// A chunk of `type` holding `data` and declaring `declared` bytes of data.
bytes png_chunk(const char* type, const bytes& data, std::uint32_t declared);

// A chunk of `type` that declares the data it holds.
bytes png_chunk(const char* type, const bytes& data = {});

// The IHDR chunk of an image of width x height pixels; compression and
// filter method 0.
bytes png_ihdr(std::uint32_t width, std::uint32_t height, unsigned char bit_depth = 8, unsigned char colour_type = 2,
               unsigned char interlace = 0);

// `raw` as a zlib stream, compressed at zlib's best level.
bytes zlib_stream(const bytes& raw);
