// A build without a window host: the headless program and the commands work, the window
// mode says why it cannot start.
#include <stdexcept>

#include "host/window_host.h"

namespace skv {

std::unique_ptr<Host> makeWindowHost(const WindowHostOptions&) {
    throw std::runtime_error("no window on this build; --headless --script FILE runs without one");
}

}  // namespace skv
