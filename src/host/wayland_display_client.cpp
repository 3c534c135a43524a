// SPDX-License-Identifier: GPL-3.0-or-later
// The compositor asked through libwayland-client, on a connection of our
// own that SDL never sees. The first output's facts come from its wl_output
// events (geometry for the turn, the current mode, the scale; version 2 for
// the scale), read in two round trips; its proxy and the registry's are
// then dropped, so that nothing more is bound. The connection stays open:
// when the compositor goes, its end of the socket closes, which a round
// trip meets at once and a thread waiting on the socket sees. The thread
// is needed because SDL's own pump may never return then: libdecor's
// plugin (0.1.1) spins for ever on a connection that has failed.
#include "host/wayland_display.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <poll.h>
#include <thread>
#include <utility>
#include <wayland-client.h>

namespace {

// The connection, null until connect_to_compositor succeeds.
wl_display* connection = nullptr;
bool connection_tried = false;
wayland_output_facts first_output;

// An output being read: the facts so far and its turn.
struct output_reading {
    wl_output* output = nullptr;
    wayland_output_facts facts;
    bool turned = false;
};

void on_geometry(void* data, wl_output*, int32_t, int32_t, int32_t, int32_t, int32_t, const char*, const char*,
                 int32_t transform)
{
    // The odd transforms turn the output by 90 or 270 degrees.
    static_cast<output_reading*>(data)->turned = (transform & 1) != 0;
}

// The listener's signature is libwayland's.
// NOLINTNEXTLINE(bugprone-easily-swappable-parameters)
void on_mode(void* data, wl_output*, uint32_t flags, int32_t width, int32_t height, int32_t)
{
    if ((flags & WL_OUTPUT_MODE_CURRENT) == 0)
        return;
    auto* reading = static_cast<output_reading*>(data);
    reading->facts.width = width;
    reading->facts.height = height;
}

void on_done(void*, wl_output*)
{
}

void on_scale(void* data, wl_output*, int32_t factor)
{
    static_cast<output_reading*>(data)->facts.scale = factor;
}

void on_name(void*, wl_output*, const char*)
{
}

void on_description(void*, wl_output*, const char*)
{
}

const wl_output_listener output_listener = {on_geometry, on_mode, on_done, on_scale, on_name, on_description};

void on_global(void* data, wl_registry* registry, uint32_t name, const char* interface, uint32_t version)
{
    auto* reading = static_cast<output_reading*>(data);
    if (reading->output != nullptr || std::strcmp(interface, wl_output_interface.name) != 0)
        return;
    const uint32_t wanted = version < 2 ? version : 2;
    reading->output = static_cast<wl_output*>(wl_registry_bind(registry, name, &wl_output_interface, wanted));
    wl_output_add_listener(reading->output, &output_listener, reading);
}

void on_global_remove(void*, wl_registry*, uint32_t)
{
}

const wl_registry_listener registry_listener = {on_global, on_global_remove};

// Reads the first output's facts; false when the compositor stops
// answering meanwhile.
bool read_first_output(wl_display* display)
{
    output_reading reading;
    wl_registry* registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &registry_listener, &reading);
    bool answered = wl_display_roundtrip(display) >= 0;
    if (answered && reading.output != nullptr)
        answered = wl_display_roundtrip(display) >= 0;
    if (reading.output != nullptr)
        wl_output_destroy(reading.output);
    wl_registry_destroy(registry);
    if (reading.turned)
        std::swap(reading.facts.width, reading.facts.height);
    first_output = reading.facts;
    return answered;
}

void on_sync_done(void* data, wl_callback*, uint32_t)
{
    *static_cast<bool*>(data) = true;
}

const wl_callback_listener sync_listener = {on_sync_done};

// Reads what the compositor has sent, waiting at most `timeout_ms` for it
// to send anything; false when the connection has failed.
bool read_within(int timeout_ms)
{
    while (wl_display_prepare_read(connection) != 0)
        if (wl_display_dispatch_pending(connection) < 0)
            return false;
    // A failed flush (EPIPE from a closed socket among them) leaves the
    // failure to the read, which sees the end of the connection.
    wl_display_flush(connection);
    pollfd watched{wl_display_get_fd(connection), POLLIN, 0};
    if (poll(&watched, 1, timeout_ms) <= 0) {
        wl_display_cancel_read(connection);
        return true;
    }
    return wl_display_read_events(connection) >= 0 && wl_display_dispatch_pending(connection) >= 0;
}

} // namespace

bool connect_to_compositor()
{
    if (connection_tried)
        return connection != nullptr;
    connection_tried = true;
    if (std::getenv("WAYLAND_SOCKET") != nullptr)
        return false;
    wl_display* display = wl_display_connect(nullptr);
    if (display == nullptr)
        return false;
    if (!read_first_output(display)) {
        wl_display_disconnect(display);
        first_output = {};
        return false;
    }
    connection = display;
    return true;
}

wayland_output_facts compositor_output()
{
    return first_output;
}

std::string compositor_name()
{
    const char* name = std::getenv("WAYLAND_DISPLAY");
    return name != nullptr && *name != '\0' ? name : "wayland-0";
}

bool compositor_lost()
{
    if (connection == nullptr)
        return false;
    if (wl_display_get_error(connection) != 0)
        return true;
    using clock = std::chrono::steady_clock;
    const clock::time_point deadline = clock::now() + std::chrono::seconds(1);
    bool answered = false;
    wl_callback* sync = wl_display_sync(connection);
    wl_callback_add_listener(sync, &sync_listener, &answered);
    bool failed = false;
    while (!answered && !failed) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - clock::now()).count();
        if (left <= 0)
            break;
        failed = !read_within(static_cast<int>(left));
    }
    wl_callback_destroy(sync);
    // A compositor that does not answer at once, just after SDL's
    // connection failed, is going down: a live one that sent a close
    // request answers within milliseconds.
    return failed || !answered;
}

void watch_for_compositor_close(void (*on_close)())
{
    if (connection == nullptr)
        return;
    // The thread waits on the socket itself, never through libwayland, so
    // that the connection's state stays the program thread's alone: a
    // peer's close shows as a hang-up, unread events do not wake it.
    const int socket = wl_display_get_fd(connection);
    sigset_t all;
    sigset_t before;
    sigfillset(&all);
    pthread_sigmask(SIG_BLOCK, &all, &before);
    std::thread([socket, on_close] {
        pollfd watched{socket, POLLRDHUP, 0};
        while (poll(&watched, 1, -1) < 0 || (watched.revents & (POLLRDHUP | POLLHUP | POLLERR)) == 0)
            ;
        on_close();
    }).detach();
    pthread_sigmask(SIG_SETMASK, &before, nullptr);
}
