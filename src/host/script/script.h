// The automation script of the headless host: a timeline of keys, waits and screenshots
// in virtual time.
//   clock HH:MM:SS.CC   time of day at the start (first line only; default 12:00:00.00)
//   type TEXT           each character of TEXT is one key
//   key NAME...         named keys, e.g. enter esc f1 ctrl-c alt-x
//   repeat TEXT         each character of TEXT is one key of the keyboard's auto-repeat,
//                       as when the key is held down
//   capslock on|off     Caps Lock as the keyboard reports it
//   wait SECONDS        lets that much virtual time pass (1 ms a pass)
//   shot FILE.png       the screen through the current palette
//   # ...               comment
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "host/host.h"

namespace skv {

struct ScriptError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct ScriptStep {
    // `skip` is a wait in which no pass runs: the time passes in one step (a replay's way
    // over the time a recording stood paused, where nothing it draws can change).
    enum class Kind { keys, wait, skip, shot, capsLock } kind = Kind::keys;
    std::vector<HostKey> keys;
    long long waitMs = 0;
    std::string file;
    bool capsLock = false;
};

struct Script {
    TimeOfDay start{12, 0, 0, 0};
    std::vector<ScriptStep> steps;
};

// Throws ScriptError naming the line for anything it does not understand.
Script parseScript(std::string_view text);

// One key by its script name ("enter", "ctrl-a", "f5"); throws ScriptError if unknown.
HostKey namedKey(std::string_view name);

}  // namespace skv
