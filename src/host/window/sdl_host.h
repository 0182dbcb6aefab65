// The desktop host: an SDL window showing the screen, the keyboard (or redirected standard
// input) as the type-ahead buffer, the system clock, and SDL audio for the speaker.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

#include "host/host.h"
#include "host/window_host.h"

namespace skv {

using SdlHostOptions = WindowHostOptions;

// Throws std::runtime_error with a one-line message when no display can be opened.
std::unique_ptr<Host> makeSdlHost(const SdlHostOptions& options);

// Ends the host's current wait from any thread (a signal watcher), so that the next pass
// looks at endRequest(); nothing for another kind of host. Valid while the host lives.
std::function<void()> sdlHostWaker(const Host& host);

// When the key last returned by takeKey() came from the OS, for measuring latency;
// nothing for another kind of host or before the first keyboard key.
std::optional<std::chrono::steady_clock::time_point> lastKeyArrival(const Host& host);

}  // namespace skv
