#include "console/key_wait.h"

#include "console/runtime_error.h"

namespace skv {

namespace {

// Only a key ends the wait, and the host wakes at once for one.
constexpr double keyIdleSeconds = 0.5;

}  // namespace

std::optional<HostKey> waitForKey(Host& host) {
    for (;;) {
        if (auto key = host.takeKey()) return key;
        if (host.inputEnded()) return std::nullopt;
        host.pass(IdleHint{keyIdleSeconds});
        if (host.endRequest() != EndRequest::none) throw endFor(host.endRequest());
    }
}

}  // namespace skv
