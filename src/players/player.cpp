// SPDX-License-Identifier: GPL-3.0-or-later
// The player base: only its (empty) virtual destructor lives here.
#include "players/player.h"

player::~player() = default;
