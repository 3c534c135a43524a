// SPDX-License-Identifier: GPL-3.0-or-later
// Ending the program on SIGINT, SIGTERM and SIGHUP, wherever it is.
//
// SDL turns SIGINT and SIGTERM into a quit request, which a game takes as a
// way back to the title menu; but a terminating signal is not the player
// closing the window. SDL installs its handlers only over the default
// action, so handlers of our own, installed before SDL starts, stay. They
// only note the signal; the game looks at the note with end_on_stop_signal
// wherever it pumps events and paces its frames, which every loop and the
// computer's progress callback go through, and so ends by that signal.
#pragma once

// Installs the handlers. A signal that is ignored when the program starts
// (nohup, a background job of a shell without job control) stays ignored.
void catch_stop_signals();

// When one of the signals has arrived: shuts SDL down, restores the
// signal's default action and raises it again, so that the parent sees the
// program ended by that signal (a shell's status 128 + its number). Returns
// only when none has arrived.
void end_on_stop_signal();
