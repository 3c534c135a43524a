// SPDX-License-Identifier: GPL-3.0-or-later
// One game from the initial position to its end: turns, passing, the
// person's move from the mouse, and the result. Returns when the game has
// ended (result shown, quit_request 0) or on a quit request (left set).
#pragma once

struct game;

void play_game(game& g);

// The end of a finished game: the winner's end of the bar lit (the second
// side's on a draw), "1st WINS", "2nd WINS" or "DRAW" over its middle, the
// whole screen pushed; quit_request is cleared.
void announce_result(game& g);
