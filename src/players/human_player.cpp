// SPDX-License-Identifier: GPL-3.0-or-later
// The person at the mouse declines at once and touches nothing.
#include "players/human_player.h"

int32_t human_player::get_move(const board&, int32_t, int32_t&, int32_t&)
{
    return 0;
}
