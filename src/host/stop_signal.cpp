// SPDX-License-Identifier: GPL-3.0-or-later
// The handlers of the terminating signals and the way out after one.
#include "host/stop_signal.h"

#include <SDL.h>
#include <csignal>
#include <cstdlib>

namespace {

constexpr int stop_signals[] = {SIGINT, SIGTERM, SIGHUP};

// The last signal that arrived, 0 before any.
volatile std::sig_atomic_t caught_signal = 0;

extern "C" void note_signal(int signal_number)
{
    caught_signal = signal_number;
}

bool is_ignored(int signal_number)
{
    struct sigaction current {};
    return sigaction(signal_number, nullptr, &current) == 0 && current.sa_handler == SIG_IGN;
}

} // namespace

void catch_stop_signals()
{
    struct sigaction action {};
    action.sa_handler = note_signal;
    sigemptyset(&action.sa_mask);
    // Calls that a signal interrupts (reads from the display among them) go
    // on; the loops see the note within a frame.
    action.sa_flags = SA_RESTART;
    for (int signal_number : stop_signals)
        if (!is_ignored(signal_number))
            sigaction(signal_number, &action, nullptr);
}

void end_on_stop_signal()
{
    const int signal_number = caught_signal;
    if (signal_number == 0)
        return;
    SDL_Quit();
    std::signal(signal_number, SIG_DFL);
    std::raise(signal_number);
    // The default action ends the process here; should the signal be
    // blocked, the status is the one a shell would show for it.
    std::_Exit(128 + signal_number);
}
