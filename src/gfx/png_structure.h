// SPDX-License-Identifier: GPL-3.0-or-later
// The structure check that every image file passes before it is decoded.
//
// A PNG file is an 8-byte signature and a sequence of chunks, each a 4-byte
// big-endian data length, a 4-byte type, the data and a 4-byte CRC. The
// image is one zlib stream split over the IDAT chunks; inflated, it is the
// image's rows, each a filter-type byte and the pixels. The PNG decoder
// trusts the declared lengths and reads on past the end of its input when
// they lie; it inflates every compressed text or profile chunk it meets,
// whether or not the image needs it; and once it has all the rows, it
// inflates whatever the stream holds beyond them. Any of these can keep it
// busy for seconds on a small file. So the file is walked here first, the
// image stream is inflated once, up to the size that the image's header
// gives it, and the decoder is given only a checked copy: the signature and
// the chunks that make up the image (IHDR, PLTE, tRNS, IDAT), in their
// order, followed by IEND. The copy belongs to the caller.
//
// With the limits below, what the decoder can be made to do is bounded by
// the file's size and the image's pixel count; docs/hardening.md gives the
// reasons for the figures.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// The largest image file read: the largest shipped image has 16 KB.
constexpr std::size_t max_png_file_size = std::size_t{1} << 20;

// The largest width and height, and the largest pixel count: the widest
// shipped image is 1077 pixels wide, the largest has 320 x 320 pixels.
constexpr std::uint32_t max_png_side = 8192;
constexpr std::uint32_t max_png_pixels = std::uint32_t{1} << 20;

// The bytes to hand the PNG decoder for the file contents `file`; empty
// when they are not a PNG file of sound structure within the limits: the
// signature, then IHDR first with 13 bytes of data and a width and height
// of 1 to max_png_side and at most max_png_pixels pixels and a colour type,
// bit depth and interlace method that PNG allows, then chunks whose declared
// lengths each fit in what is left of the file, up to IEND or to the end of
// the file, none of which is an unknown critical chunk, and IDAT data that
// inflate to no more than the image's rows. Bytes after IEND are ignored.
std::vector<unsigned char> decodable_png(const unsigned char* file, std::size_t size);
