// SPDX-License-Identifier: GPL-3.0-or-later
// A terminating signal ends the process by that signal at the next pump or
// pacing step, after SDL has started over the handlers; an ignored one
// stays ignored. Each case runs in a child process of its own (a death
// test), which starts with the signal's default action, as from a terminal.
#include <gtest/gtest.h>

#include <SDL.h>
#include <csignal>
#include <cstdlib>

#include "app/input.h"
#include "host/stop_signal.h"

namespace {

// In the child: the handlers, then SDL, then the signal, then `step`.
void signal_then(int signal_number, void (*step)(), bool ignored = false)
{
    std::signal(signal_number, ignored ? SIG_IGN : SIG_DFL);
    catch_stop_signals();
    if (SDL_Init(SDL_INIT_VIDEO) < 0)
        std::_Exit(3);
    std::raise(signal_number);
    step();
    SDL_Quit();
    std::_Exit(0);
}

TEST(stop_signal_death, pump_and_pacing_end_by_the_signal)
{
    for (int signal_number : {SIGINT, SIGTERM, SIGHUP}) {
        EXPECT_EXIT(signal_then(signal_number, pump_events), testing::KilledBySignal(signal_number), "")
            << "pump_events after signal " << signal_number;
        EXPECT_EXIT(signal_then(signal_number, frame_wait), testing::KilledBySignal(signal_number), "")
            << "frame_wait after signal " << signal_number;
    }
}

TEST(stop_signal_death, a_signal_ignored_at_start_stays_ignored)
{
    for (int signal_number : {SIGINT, SIGTERM, SIGHUP})
        EXPECT_EXIT(signal_then(signal_number, pump_events, true), testing::ExitedWithCode(0), "")
            << "signal " << signal_number;
}

} // namespace
