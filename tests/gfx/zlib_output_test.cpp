// SPDX-License-Identifier: GPL-3.0-or-later
// The inflate budget: a stream passes when it inflates to no more than the
// budget, however it is split into pieces, and a damaged or cut stream
// passes when it has not passed the budget before it breaks off.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "gfx/zlib_output.h"
#include "support/png_bytes.h"

namespace {

// `stream` cut into pieces of `piece_size` bytes, with an empty piece
// before each.
std::vector<byte_span> pieces_of(const bytes& stream, std::size_t piece_size)
{
    std::vector<byte_span> pieces;
    for (std::size_t at = 0; at < stream.size(); at += piece_size) {
        const std::size_t size = stream.size() - at < piece_size ? stream.size() - at : piece_size;
        pieces.push_back({stream.data() + at, 0});
        pieces.push_back({stream.data() + at, static_cast<std::uint32_t>(size)});
    }
    return pieces;
}

TEST(zlib_output, the_budget_holds_however_the_stream_is_split)
{
    const bytes raw(300000, 7);
    const bytes stream = zlib_stream(raw);
    // Without its checksum the stream is cut short after all of its output,
    // which counts all the same.
    const bytes unchecked(stream.begin(), stream.end() - 4);
    for (const bytes* s : {&stream, &unchecked}) {
        for (std::size_t piece_size : {std::size_t{1}, std::size_t{3}, std::size_t{100}, s->size()}) {
            EXPECT_TRUE(inflates_within(pieces_of(*s, piece_size), raw.size())) << piece_size;
            EXPECT_FALSE(inflates_within(pieces_of(*s, piece_size), raw.size() - 1)) << piece_size;
        }
    }
}

TEST(zlib_output, damaged_and_cut_streams_are_judged_by_what_they_gave)
{
    const bytes raw(100000, 7);
    bytes stream = zlib_stream(raw);
    const bytes cut(stream.begin(), stream.begin() + static_cast<std::ptrdiff_t>(stream.size() / 2));
    EXPECT_TRUE(inflates_within(pieces_of(cut, cut.size()), raw.size()));

    const bytes not_zlib(100, 0x55);
    EXPECT_TRUE(inflates_within(pieces_of(not_zlib, 10), 0));
    EXPECT_TRUE(inflates_within({}, 0)) << "no data";

    // A stream that has inflated past the budget before its check fails.
    stream[stream.size() - 1] ^= 0xFF;
    EXPECT_FALSE(inflates_within(pieces_of(stream, stream.size()), raw.size() - 1));
}

} // namespace
