// SPDX-License-Identifier: GPL-3.0-or-later
// Test helper: a board drawn as eight text rows, row y = 0 first, column x
// left to right in each row. 'X' is a disc of the first side (+1), 'O' of
// the second side (-1), '.' an empty cell.
#pragma once

#include <string>

#include "rules/board.h"

inline board board_from_rows(const char* const (&rows)[8])
{
    board b{};
    for (int32_t y = 0; y < 8; ++y) {
        const std::string row = rows[y];
        for (int32_t x = 0; x < 8; ++x)
            b.cell[cell_index(x, y)] = row[x] == 'X' ? 1 : row[x] == 'O' ? -1 : 0;
    }
    return b;
}

inline std::string board_rows(const board& b)
{
    std::string text;
    for (int32_t y = 0; y < 8; ++y) {
        for (int32_t x = 0; x < 8; ++x) {
            const int32_t c = b.cell[cell_index(x, y)];
            text += c == 1 ? 'X' : c == -1 ? 'O' : '.';
        }
        text += '\n';
    }
    return text;
}
