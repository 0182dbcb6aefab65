// Runs the whole program on the script host with a session log, in the current
// directory. A "shot NAME" step of the script is a hook here: the test may act at
// that moment of virtual time (make the file fail, remove it), and the window title
// of that moment is kept.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "host/devices/screen.h"
#include "host/script/script.h"
#include "host/script/script_host.h"
#include "state/fixed_session.h"
#include "log/log_file.h"
#include "pcx_test_support.h"

namespace skv::test {

struct LoggedRun {
    int returnCode = -1;
    std::map<std::string, std::string> titles;  // at each shot
    std::vector<std::string> messages;          // what the log told standard error
    Screen finalScreen;
    int bells = 0;                              // the console bells the speaker rang
};

LoggedRun runLogged(const std::string& script, const std::filesystem::path& logFile,
                    const std::function<void(const std::string& shot)>& hook = {}, const LogFileOps* ops = nullptr,
                    const FixedSession& session = {}, ScriptPacing pacing = ScriptPacing::skipQuiet);
// The same for a script put together by the test (steps the script language lacks).
LoggedRun runLogged(Script script, const std::filesystem::path& logFile,
                    const std::function<void(const std::string& shot)>& hook = {}, const LogFileOps* ops = nullptr,
                    const FixedSession& session = {}, ScriptPacing pacing = ScriptPacing::skipQuiet);

std::string readText(const std::filesystem::path& file);

// Changes into a fresh scratch directory for the object's life.
class InScratchDir {
public:
    InScratchDir();
    ~InScratchDir();
    const std::filesystem::path& path() const { return dir_.path(); }

private:
    ScratchDir dir_;
    std::filesystem::path previous_;
};

}  // namespace skv::test
