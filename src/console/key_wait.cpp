/*
 * Blocks until the host delivers a key, giving it a pass between tries.
 */
#include "console/key_wait.h"

#include "console/runtime_error.h"

namespace skv {

std::optional<HostKey> waitForKey(Host& host) {
    for (;;) {
        if (auto key = host.takeKey()) return key;
        // Tested only after takeKey comes back empty, so keys still queued are delivered first.
        if (host.inputEnded()) return std::nullopt;
        host.pass(NextPass::key());
        if (host.endRequest() != EndRequest::none) throw endFor(host.endRequest());
    }
}

std::optional<HostKey> waitForPress(Host& host) {
    std::optional<HostKey> key = waitForKey(host);
    while (key && key->repeat) key = waitForKey(host);
    return key;
}

}  // namespace skv
