// Walks the chunks of PNG file contents and copies the ones the image is
// made of. Lengths are read as unsigned 32-bit values and compared with
// what is left of the file before anything is taken from the data.
#include "app/png_structure.h"

#include <cstring>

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

bool dimensions_within_limits(const unsigned char* ihdr_data)
{
    const std::uint32_t width = read_u32(ihdr_data);
    const std::uint32_t height = read_u32(ihdr_data + 4);
    if (width == 0 || height == 0 || width > max_png_side || height > max_png_side)
        return false;
    return std::uint64_t{width} * height <= max_png_pixels;
}

// IHDR must come first, whole, with dimensions within the limits.
bool header_chunk_ok(const unsigned char* chunk, std::size_t left)
{
    return left >= chunk_header_size + ihdr_data_size + chunk_crc_size && is_type(chunk, "IHDR") &&
           read_u32(chunk) == ihdr_data_size && dimensions_within_limits(chunk + chunk_header_size);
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

    std::vector<unsigned char> copy(file, file + at);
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
        if (is_image_chunk(chunk))
            copy.insert(copy.end(), chunk, chunk + whole);
        else if (is_critical(chunk))
            return {};
        at += whole;
    }
    copy.insert(copy.end(), iend_chunk, iend_chunk + sizeof iend_chunk);
    return copy;
}
