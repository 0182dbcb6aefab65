// Waiting for one key outside the program's own polling: the line editor, the interpreter's
// page prompt and the error report's last key.
#pragma once

#include <optional>

#include "host/host.h"

namespace skv {

// The next key, idling between passes. Nothing when redirected input has run out, so a
// script never hangs on a prompt; the window's close button ends the program.
std::optional<HostKey> waitForKey(Host& host);

// The same, for a prompt that a fresh press answers: a key still held from before it
// repeats, and its repeats are passed over.
std::optional<HostKey> waitForPress(Host& host);

}  // namespace skv
