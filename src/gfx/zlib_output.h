// SPDX-License-Identifier: GPL-3.0-or-later
// How much a zlib stream inflates to, found out within a budget.
//
// The stream is given in pieces (a PNG image's IDAT chunk data, each
// shorter than 4 GiB), which stay the caller's; nothing of the output is
// kept.
#pragma once

#include <cstdint>
#include <vector>

struct byte_span {
    const unsigned char* data;
    std::uint32_t size;
};

// False when the zlib stream made of `pieces`, in order, inflates to more
// than `budget` bytes; true otherwise, also when it is cut short or
// damaged before that (what reads it then stops there too). The work done
// is bounded by the input's size and the budget.
bool inflates_within(const std::vector<byte_span>& pieces, std::uint64_t budget);
