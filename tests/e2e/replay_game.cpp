// SPDX-License-Identifier: GPL-3.0-or-later
// The game that two computer players play from a clock value, replayed
// outside the program (support/computer_game.h), for the end-to-end tests
// that fix the program's clock and for finding clock values that give a
// draw, a pass or a given winner.
//
//   replay_game game SEED D1 D2       "caption", the final caption, then
//                                     "cells", "result" and "passes" lines
//   replay_game list FROM COUNT D1 D2 one line for each seed FROM, FROM+1,
//                                     ...: seed, counts, result, passes
//
// SEED is the clock in seconds since 1970 at which the program seeds rand;
// D1 and D2 are the two sides' search depths (1, 4 or 6).
#include <cstdio>
#include <cstdlib>
#include <string>

#include "support/computer_game.h"

namespace {

const char* result_text(const computer_game& g)
{
    return g.first > g.second ? "1st WINS" : g.first < g.second ? "2nd WINS" : "DRAW";
}

std::string pass_kinds(const computer_game& g)
{
    std::string out;
    if (g.passes_mid_game())
        out += "mid ";
    if (g.passes_at_end())
        out += "end ";
    return out.empty() ? "none" : out.substr(0, out.size() - 1);
}

// The whole of `text` as a decimal number; a text that is not one (a typo
// in a test's command) ends the program with status 2 rather than reading
// as 0.
unsigned long number_argument(const char* text)
{
    char* end = nullptr;
    const unsigned long value = std::strtoul(text, &end, 10);
    if (end == text || *end != '\0') {
        std::fprintf(stderr, "replay_game: not a number: %s\n", text);
        std::exit(2);
    }
    return value;
}

int depth_argument(const char* text)
{
    return static_cast<int>(number_argument(text));
}

} // namespace

int main(int argc, char** argv)
{
    const std::string command = argc > 1 ? argv[1] : "";
    if (command == "game" && argc == 5) {
        const computer_game g = replay_computer_game(static_cast<unsigned>(number_argument(argv[2])),
                                                     depth_argument(argv[3]), depth_argument(argv[4]));
        std::printf("caption %s\ncells %s\nresult %s\npasses %s\n", g.final_caption().c_str(), g.final_cells().c_str(),
                    result_text(g), pass_kinds(g).c_str());
        return 0;
    }
    if (command == "list" && argc == 6) {
        const unsigned from = static_cast<unsigned>(number_argument(argv[2]));
        const unsigned count = static_cast<unsigned>(number_argument(argv[3]));
        for (unsigned seed = from; seed < from + count; ++seed) {
            const computer_game g = replay_computer_game(seed, depth_argument(argv[4]), depth_argument(argv[5]));
            std::printf("%u %d %d %s | %s\n", seed, static_cast<int>(g.first), static_cast<int>(g.second),
                        result_text(g), pass_kinds(g).c_str());
        }
        return 0;
    }
    std::fprintf(stderr, "usage: replay_game game SEED D1 D2 | list FROM COUNT D1 D2\n");
    return 2;
}
