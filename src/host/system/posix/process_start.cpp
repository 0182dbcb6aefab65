/*
 * Ignores SIGPIPE, then copies the arguments after argv[0]; an argc of 0 gives an empty list.
 */
#include "host/system/process_start.h"

#include <csignal>

namespace skv {

std::vector<std::string> startProcess(int argc, char** argv) {
    std::signal(SIGPIPE, SIG_IGN);
    return std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc);
}

}  // namespace skv
