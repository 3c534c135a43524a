// SPDX-License-Identifier: GPL-3.0-or-later
// Walks the chunks of PNG file contents and copies the ones the image is
// made of. Lengths are read as unsigned 32-bit values and compared with
// what is left of the file before anything is taken from the data. The
// IDAT data are then inflated once, with the image's own size as the budget.
#include "gfx/png_structure.h"

#include <cstring>

#include "gfx/zlib_output.h"

namespace {

constexpr unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

// Length and type before the data, CRC after it.
constexpr std::size_t chunk_header_size = 8;
constexpr std::size_t chunk_crc_size = 4;
constexpr std::uint32_t ihdr_data_size = 13;

// The IEND chunk: no data, and the CRC of its type.
constexpr unsigned char iend_chunk[12] = {0, 0, 0, 0, 'I', 'E', 'N', 'D', 0xAE, 0x42, 0x60, 0x82};

std::uint32_t read_u32(const unsigned char* p)
{
    return std::uint32_t{p[0]} << 24 | std::uint32_t{p[1]} << 16 | std::uint32_t{p[2]} << 8 | std::uint32_t{p[3]};
}

bool is_type(const unsigned char* chunk, const char* type)
{
    return std::memcmp(chunk + 4, type, 4) == 0;
}

// The chunks the decoder turns into the image; the others (text, colour
// profiles, timestamps, private chunks) are left out of the copy.
bool is_image_chunk(const unsigned char* chunk)
{
    return is_type(chunk, "IHDR") || is_type(chunk, "PLTE") || is_type(chunk, "tRNS") || is_type(chunk, "IDAT");
}

// A chunk whose type begins with a capital letter is one a decoder must
// understand to show the image; the decoder refuses the file for any such
// chunk it does not know, and so does the check.
bool is_critical(const unsigned char* chunk)
{
    return (chunk[4] & 0x20) == 0;
}

struct image_header {
    std::uint32_t width, height;
    unsigned bit_depth, colour_type, interlace;
};

image_header read_header(const unsigned char* ihdr_data)
{
    return {read_u32(ihdr_data), read_u32(ihdr_data + 4), ihdr_data[8], ihdr_data[9], ihdr_data[12]};
}

bool dimensions_within_limits(const image_header& h)
{
    if (h.width == 0 || h.height == 0 || h.width > max_png_side || h.height > max_png_side)
        return false;
    return std::uint64_t{h.width} * h.height <= max_png_pixels;
}

// IHDR must come first, whole, with dimensions within the limits.
bool header_chunk_ok(const unsigned char* chunk, std::size_t left)
{
    return left >= chunk_header_size + ihdr_data_size + chunk_crc_size && is_type(chunk, "IHDR") &&
           read_u32(chunk) == ihdr_data_size && dimensions_within_limits(read_header(chunk + chunk_header_size));
}

// Bits of one pixel for a valid pairing of colour type and bit depth; 0
// for the pairings that PNG does not allow.
unsigned bits_per_pixel(const image_header& h)
{
    const bool low_depth = h.bit_depth == 1 || h.bit_depth == 2 || h.bit_depth == 4;
    const bool high_depth = h.bit_depth == 8 || h.bit_depth == 16;
    switch (h.colour_type) {
    case 0: // grey
        return low_depth || high_depth ? h.bit_depth : 0;
    case 3: // palette
        return low_depth || h.bit_depth == 8 ? h.bit_depth : 0;
    case 2: // RGB
        return high_depth ? 3 * h.bit_depth : 0;
    case 4: // grey and alpha
        return high_depth ? 2 * h.bit_depth : 0;
    case 6: // RGB and alpha
        return high_depth ? 4 * h.bit_depth : 0;
    default:
        return 0;
    }
}

// Filtered rows: a filter-type byte and the row's pixels, whole bytes.
std::uint64_t rows_size(std::uint64_t width, std::uint64_t height, unsigned bits)
{
    if (width == 0 || height == 0)
        return 0;
    return height * (1 + (width * bits + 7) / 8);
}

// The size of the image's data once inflated, rows of all seven passes for
// an interlaced image; 0 for a header that no image can have.
std::uint64_t inflated_image_size(const image_header& h)
{
    const unsigned bits = bits_per_pixel(h);
    if (bits == 0 || h.interlace > 1)
        return 0;
    if (h.interlace == 0)
        return rows_size(h.width, h.height, bits);
    // Adam7: each pass takes every dx-th column from x0 and every dy-th row from y0.
    static const unsigned x0[7] = {0, 4, 0, 2, 0, 1, 0}, dx[7] = {8, 8, 4, 4, 2, 2, 1};
    static const unsigned y0[7] = {0, 0, 4, 0, 2, 0, 1}, dy[7] = {8, 8, 8, 4, 4, 2, 2};
    std::uint64_t size = 0;
    for (int pass = 0; pass < 7; ++pass) {
        const std::uint64_t columns = h.width > x0[pass] ? (h.width - x0[pass] + dx[pass] - 1) / dx[pass] : 0;
        const std::uint64_t rows = h.height > y0[pass] ? (h.height - y0[pass] + dy[pass] - 1) / dy[pass] : 0;
        size += rows_size(columns, rows, bits);
    }
    return size;
}

} // namespace

std::vector<unsigned char> decodable_png(const unsigned char* file, std::size_t size)
{
    if (file == nullptr || size < sizeof signature || size > max_png_file_size ||
        std::memcmp(file, signature, sizeof signature) != 0)
        return {};
    std::size_t at = sizeof signature;
    if (!header_chunk_ok(file + at, size - at))
        return {};

    const std::uint64_t image_size = inflated_image_size(read_header(file + at + chunk_header_size));
    if (image_size == 0)
        return {};

    std::vector<unsigned char> copy(file, file + at);
    std::vector<byte_span> image_data;
    while (at < size) {
        const std::size_t left = size - at;
        if (left < chunk_header_size + chunk_crc_size)
            return {};
        const unsigned char* chunk = file + at;
        const std::uint32_t length = read_u32(chunk);
        if (length > left - chunk_header_size - chunk_crc_size)
            return {};
        if (is_type(chunk, "IEND"))
            break;
        const std::size_t whole = chunk_header_size + length + chunk_crc_size;
        if (is_type(chunk, "IDAT"))
            image_data.push_back({chunk + chunk_header_size, length});
        if (is_image_chunk(chunk))
            copy.insert(copy.end(), chunk, chunk + whole);
        else if (is_critical(chunk))
            return {};
        at += whole;
    }
    if (!inflates_within(image_data, image_size))
        return {};
    copy.insert(copy.end(), iend_chunk, iend_chunk + sizeof iend_chunk);
    return copy;
}
