/*
 * Starts a child with posix_spawn, setting up its standard descriptors, directory and environment
 * from the options, and later signals and reaps it. A failed start leaves pid_ unset and the
 * reason in error_, and the other methods test for that first. Once wait() has reaped the child
 * its status is kept and signal() sends nothing, since the system may have given the pid to
 * another process.
 */
#include "child_process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <string_view>

extern char** environ;

namespace skv::test {

ChildProcess::ChildProcess(const std::vector<std::string>& args, const ChildOptions& options) {
    if (args.empty()) {
        error_ = "nothing to start";
        return;
    }
    // argv needs writable, null-terminated strings, and these copies must outlive the spawn call.
    std::vector<std::string> copies = args;
    std::vector<char*> argv;
    for (std::string& a : copies) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    const int targets[3] = {0, 1, 2};
    const int sources[3] = {options.input, options.output, options.errors};
    for (int i = 0; i < 3; ++i) {
        if (sources[i] < 0) posix_spawn_file_actions_addopen(&actions, targets[i], "/dev/null", O_RDWR, 0);
        else posix_spawn_file_actions_adddup2(&actions, sources[i], targets[i]);
    }
    if (!options.directory.empty()) posix_spawn_file_actions_addchdir_np(&actions, options.directory.c_str());
    // The given entries go in first, then the inherited ones whose names, up to the '=', were not
    // given.
    std::vector<std::string> variables = options.environment;
    for (char** e = environ; *e; ++e) {
        const std::string_view entry(*e);
        const std::string_view name = entry.substr(0, entry.find('='));
        bool replaced = false;
        for (const std::string& v : options.environment) replaced = replaced || v.substr(0, v.find('=')) == name;
        if (!replaced) variables.emplace_back(entry);
    }
    std::vector<char*> envp;
    for (std::string& v : variables) envp.push_back(v.data());
    envp.push_back(nullptr);
    pid_t pid = -1;
    const int failed = posix_spawn(&pid, copies[0].c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    // posix_spawn returns its error number and need not set errno; ECHILD fills in when there is
    // neither an error nor a pid.
    if (failed != 0 || pid <= 0) {
        error_ = "cannot start " + copies[0] + ": " + std::strerror(failed != 0 ? failed : ECHILD);
        return;
    }
    pid_ = pid;
}

ChildProcess::~ChildProcess() {
    if (!running()) return;
    signal(SIGKILL);
    wait();
}

bool ChildProcess::signal(int number) {
    if (!running()) return false;
    return ::kill(pid_, number) == 0;
}

int ChildProcess::wait() {
    if (!started()) return -1;
    if (reaped_) return status_;
    int status = 0;
    pid_t got;
    // A signal caught by the test can interrupt the wait, which then has to start again.
    do {
        got = ::waitpid(pid_, &status, 0);
    } while (got < 0 && errno == EINTR);
    reaped_ = true;
    status_ = got == pid_ ? status : -1;
    return status_;
}

}  // namespace skv::test
