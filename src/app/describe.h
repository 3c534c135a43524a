// SPDX-License-Identifier: GPL-3.0-or-later
// The game record told to assistive technology through the platform
// (platform/platform.h): where the board and the bar's controls stand, the
// position with the side to move, its legal cells on a person's turn, the
// last move and the players, and each move's flipped discs. The platform
// gets plain numbers; this file is what knows the record and the layout.
#pragma once

#include <cstdint>

#include "platform/platform.h"
#include "rules/board.h"

struct game;

// The board's cells and the bar's click points, from the layout.
void describe_screen_places();

// The record's position as `phase` shows it; its legal cells only when
// `person_waits`.
void describe_game(const game& g, play_phase phase, bool person_waits);

// The discs of the other side that `side`'s move turned from `before` to
// `after`.
int32_t flipped_discs(const board& before, const board& after, int32_t side);
