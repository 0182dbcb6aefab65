// A process a test starts (the program itself, mostly). One that could not be started
// has no pid, and nothing is ever signalled or waited for then: as root, kill(-1, ...)
// would reach every process on the machine. A child still running when the object goes
// is killed and reaped.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

namespace skv::test {

struct ChildOptions {
    // Where it runs; empty for the test's own directory.
    std::filesystem::path directory;
    // Descriptors of the test's that become the child's 0, 1 and 2; -1 for /dev/null.
    int input = -1, output = -1, errors = -1;
    // "NAME=VALUE" entries that replace or add to the test's own environment.
    std::vector<std::string> environment;
};

class ChildProcess {
public:
    // Starts args[0] (a path) with `args`.
    explicit ChildProcess(const std::vector<std::string>& args, const ChildOptions& options = {});
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool started() const { return pid_ > 0; }
    // Why it could not be started.
    const std::string& error() const { return error_; }
    bool running() const { return started() && !reaped_; }

    // False, and nothing sent, once the child has been reaped or was never started.
    bool signal(int number);
    // The status as waitpid gives it; -1 without a child.
    int wait();

private:
    pid_t pid_ = -1;
    bool reaped_ = false;
    int status_ = -1;
    std::string error_;
};

}  // namespace skv::test
