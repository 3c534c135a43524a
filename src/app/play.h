// One game from the initial position to its end: turns, passing, the
// person's move from the mouse, and the result. Returns when the game has
// ended (result shown, quit_request 0) or on a quit request (left set).
#pragma once

struct game;

void play_game(game& g);
