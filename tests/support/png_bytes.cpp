// SPDX-License-Identifier: GPL-3.0-or-later
// PNG chunks and zlib streams, with zlib's CRC and compression.
#include "support/png_bytes.h"

#include <zlib.h>

void put_u32(bytes& out, std::uint32_t value)
{
    // Highest byte first, the cast keeping the low eight bits: 0x01020304 adds 1, 2, 3, 4.
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<unsigned char>(value >> shift));
}

bytes png_chunk(const char* type, const bytes& data, std::uint32_t declared)
{
    bytes out;
    put_u32(out, declared);
    // Exactly four characters are copied, without the terminator, so type must hold at least four.
    out.insert(out.end(), type, type + 4);
    append(out, data);
    // Skips the four length bytes, so the CRC matches type and data even when the declared length
    // does not.
    put_u32(out, static_cast<std::uint32_t>(crc32(0, out.data() + 4, static_cast<uInt>(out.size() - 4))));
    return out;
}

bytes png_chunk(const char* type, const bytes& data)
{
    return png_chunk(type, data, static_cast<std::uint32_t>(data.size()));
}

bytes png_ihdr(std::uint32_t width, std::uint32_t height, unsigned char bit_depth, unsigned char colour_type,
               unsigned char interlace)
{
    bytes data;
    put_u32(data, width);
    put_u32(data, height);
    data.insert(data.end(), {bit_depth, colour_type, 0, 0, interlace});
    return png_chunk("IHDR", data);
}

bytes zlib_stream(const bytes& raw)
{
    uLongf length = compressBound(static_cast<uLong>(raw.size()));
    bytes out(length);
    // On entry length is the room available, the worst case from compressBound; on return it is
    // the size written, to which the buffer is then cut.
    compress2(out.data(), &length, raw.data(), static_cast<uLong>(raw.size()), Z_BEST_COMPRESSION);
    out.resize(length);
    return out;
}
