// The recorder's own options: the window's, a headless run's, and the session log's.
#pragma once

#include <string>

namespace CLI {
class App;
}  // namespace CLI

namespace skv {

struct RecorderOptions {
    bool headless = false, mute = false, fullscreen = false, everyPass = false, noLog = false;
    bool documentsFolder = false;  // work in Documents/Skalventor
    // Empty when not given.
    std::string script, wav, log, subject, note, observer, phase;
    double sessionMinutes = 0;  // 0: the session runs until Esc
};

// Declares them on the program's command line, into `options`.
void declareRecorderOptions(CLI::App& line, RecorderOptions& options);

}  // namespace skv
