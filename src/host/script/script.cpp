/*
 * Turns the text of an automation script into a start time and a list of steps, one line at a
 * time. Each line is split into a command word and the rest, which the command's own branch checks
 * and stores in a step. The helpers for clock times and key names throw without knowing where they
 * are in the script; the parsing loop catches that and puts the line number in front. The first
 * bad line ends the parse, so no partial script is returned.
 */
#include "host/script/script.h"

#include <cmath>
#include <sstream>

#include "host/devices/cp865.h"
#include "host/devices/key_table.h"

namespace skv {

namespace {

TimeOfDay parseClock(std::string_view text) {
    int h = 0, m = 0, s = 0, c = 0;
    char tail = 0;
    std::string copy(text);
    // The fifth field catches trailing text: "12:30:00.50x" fills five fields and is refused. The
    // part after the point is read as a whole number, so ".5" means 5 hundredths, not 50.
    int fields = std::sscanf(copy.c_str(), "%d:%d:%d.%d%c", &h, &m, &s, &c, &tail);
    if (fields != 4 || h < 0 || h > 23 || m < 0 || m > 59 || s < 0 || s > 59 || c < 0 || c > 99)
        throw ScriptError("clock wants HH:MM:SS.CC, got '" + copy + "'");
    return {h, m, s, c, c * 10};
}

}  // namespace

HostKey namedKey(std::string_view name) {
    // Ctrl-Break delivers no bytes, only itself.
    if (name == "ctrl-break") return HostKey{"", true};
    if (std::optional<std::string> bytes = namedKeyBytes(name)) return HostKey{std::move(*bytes)};
    throw ScriptError("unknown key name '" + std::string(name) + "'");
}

Script parseScript(std::string_view text) {
    Script script;
    std::istringstream in{std::string(text)};
    std::string line;
    int number = 0;
    bool anyStep = false;
    while (std::getline(in, line)) {
        ++number;
        // Drops the carriage return of a CRLF file, which would otherwise end up as a typed key or
        // in a file name.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        auto first = line.find_first_not_of(" \t");
        if (first == std::string::npos || line[first] == '#') continue;
        auto space = line.find(' ', first);
        std::string verb = line.substr(first, space == std::string::npos ? std::string::npos : space - first);
        // Only the one space after the command is dropped, so "type" followed by two spaces and
        // "a" sends a space and then an a.
        std::string rest = space == std::string::npos ? "" : line.substr(space + 1);
        try {
            if (verb == "clock") {
                if (anyStep) throw ScriptError("clock must come before every other command");
                script.start = parseClock(rest);
                continue;
            }
            ScriptStep step;
            if (verb == "type" || verb == "repeat") {
                // Converted before splitting, so that a character of several UTF-8 bytes becomes
                // one key of the code page.
                for (char c : utf8ToCp865(rest)) step.keys.push_back(HostKey{std::string(1, c), false, verb == "repeat"});
            } else if (verb == "capslock") {
                if (rest != "on" && rest != "off") throw ScriptError("capslock wants on or off, got '" + rest + "'");
                step.kind = ScriptStep::Kind::capsLock;
                step.capsLock = rest == "on";
            } else if (verb == "key") {
                std::istringstream names(rest);
                std::string name;
                while (names >> name) step.keys.push_back(namedKey(name));
                if (step.keys.empty()) throw ScriptError("key needs at least one key name");
            } else if (verb == "wait") {
                char* end = nullptr;
                double seconds = std::strtod(rest.c_str(), &end);
                // The upper limit also keeps the rounding to milliseconds well within range; 1.25
                // gives 1250.
                if (end == rest.c_str() || !std::isfinite(seconds) || seconds < 0 || seconds > 1e7)
                    throw ScriptError("wait wants a number of seconds, got '" + rest + "'");
                step.kind = ScriptStep::Kind::wait;
                step.waitMs = std::llround(seconds * 1000);
            } else if (verb == "shot") {
                if (rest.empty()) throw ScriptError("shot wants a file name");
                step.kind = ScriptStep::Kind::shot;
                step.file = rest;
            } else {
                throw ScriptError("unknown command '" + verb + "'");
            }
            // Reached only by commands that add a step; clock leaves the loop body earlier.
            anyStep = true;
            script.steps.push_back(std::move(step));
        } catch (const ScriptError& e) {
            throw ScriptError("script line " + std::to_string(number) + ": " + e.what());
        }
    }
    return script;
}

}  // namespace skv
