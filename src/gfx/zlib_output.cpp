// SPDX-License-Identifier: GPL-3.0-or-later
// Inflates into a scratch buffer that each round overwrites, and stops as
// soon as the count of bytes passes the budget.
#include "gfx/zlib_output.h"

#include <zlib.h>

static_assert(sizeof(uInt) >= sizeof(std::uint32_t), "a piece fits in zlib's input count");

namespace {

constexpr uInt scratch_size = 64 * 1024;

} // namespace

bool inflates_within(const std::vector<byte_span>& pieces, std::uint64_t budget)
{
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK)
        return false;
    std::vector<unsigned char> scratch(scratch_size);
    std::uint64_t produced = 0;
    int status = Z_OK;
    for (const byte_span& piece : pieces) {
        stream.next_in = const_cast<unsigned char*>(piece.data);
        stream.avail_in = piece.size;
        // Until the piece is used up and nothing is left pending; Z_BUF_ERROR
        // says that no progress was possible without more input.
        do {
            stream.next_out = scratch.data();
            stream.avail_out = scratch_size;
            status = inflate(&stream, Z_NO_FLUSH);
            produced += scratch_size - stream.avail_out;
        } while (status == Z_OK && produced <= budget && (stream.avail_in > 0 || stream.avail_out == 0));
        if (status == Z_BUF_ERROR)
            status = Z_OK;
        if (status != Z_OK || produced > budget)
            break;
    }
    inflateEnd(&stream);
    return produced <= budget;
}
