// Waiting for one key outside the program's own polling: the line editor, the interpreter's
// page prompt and the error report's last key.
#pragma once

#include <optional>

#include "host/host.h"

namespace skv {

// The next key, idling between passes. Nothing when redirected input has run out, so a
// script never hangs on a prompt; the window's close button ends the program.
std::optional<HostKey> waitForKey(Host& host);

}  // namespace skv
