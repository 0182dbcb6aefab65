/*
 * Runs the built program as a child whose output and errors go to two scratch files, waits for it
 * to end, then reads both files back and deletes them.
 */
#include "program_run.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <iterator>

#include "child_process.h"

namespace skv::test {

namespace {

// A file of its own for each stream: a pipe read only at the end could fill and stall.
int scratchFile(const char* name, std::filesystem::path& path) {
    // The process id keeps test programs running side by side apart; runs within one process share
    // these two names, so they must not overlap.
    path = std::filesystem::temp_directory_path() / (std::string("skv-run-") + std::to_string(::getpid()) + "-" + name);
    return ::open(path.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
}

// A missing file gives empty text without an error, but a removal that fails throws.
std::string takeText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::string text{std::istreambuf_iterator<char>(in), {}};
    std::filesystem::remove(path);
    return text;
}

}  // namespace

ProgramRun runProgramIn(const std::filesystem::path& directory, const std::vector<std::string>& args) {
    std::vector<std::string> command = {SKALVENTOR_BINARY};
    command.insert(command.end(), args.begin(), args.end());
    std::filesystem::path outPath, errPath;
    const int out = scratchFile("out", outPath), err = scratchFile("err", errPath);
    ProgramRun run;
    {
        ChildProcess child(command, {.directory = directory, .output = out, .errors = err, .environment = {}});
        run.started = child.started();
        if (run.started) {
            const int status = child.wait();
            if (WIFEXITED(status)) run.status = WEXITSTATUS(status);
        }
    }
    ::close(out);
    ::close(err);
    // Read after the wait, so the text is complete.
    run.output = takeText(outPath);
    run.errors = takeText(errPath);
    return run;
}

}  // namespace skv::test
