// SPDX-License-Identifier: GPL-3.0-or-later
// The title menu: the title fades in over the board, clicks on the status
// bar choose each side's player kind and start a game, and the menu comes
// back after every game. It returns only when the user quits from it.
#pragma once

#include <cstdint>

struct game;

void run_menu(game& g);

// What a click at column x of the menu bar does.
enum class menu_click { none, first_kind, start, second_kind };
menu_click menu_click_at(int32_t x);
