#include "console/key_wait.h"

#include "console/runtime_error.h"

namespace skv {

std::optional<HostKey> waitForKey(Host& host) {
    for (;;) {
        if (auto key = host.takeKey()) return key;
        if (host.inputEnded()) return std::nullopt;
        host.pass(NextPass::key());
        if (host.endRequest() != EndRequest::none) throw endFor(host.endRequest());
    }
}

}  // namespace skv
