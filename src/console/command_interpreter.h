// The command-interpreter call. There is no DOS interpreter to start here, and a child
// process could not draw into the emulated screen, so the call is carried out by a small
// built-in interpreter that writes through the system console at the console's cursor.
// It knows one command:
//
//   dir [PATTERN] [/P]   the regular files of the current directory whose names match
//                        PATTERN (* and ?, any letter case; all files without one), with
//                        /P a screen page at a time
//
// Anything else is answered as the old interpreter did, with "Bad command or file name".
// No shell is ever started and no text given here reaches one.
#pragma once

#include <string>
#include <string_view>

#include "console/console.h"
#include "console/sound.h"
#include "host/host.h"

namespace skv {

constexpr std::size_t maxCommandLength = 124;

// What an interpreter would have been handed: the tail (a count byte, "/C " and the
// command, a carriage return; just the count 0 and the carriage return for an empty
// command) and the path of the interpreter.
struct CommandCall {
    std::string tail;
    std::string interpreterPath;
};

std::string commandTail(std::string_view command);

// The value of the first entry that begins with exactly "COMSPEC=", else "\COMMAND.COM".
// `environment` is a null-terminated list of "NAME=value" entries.
std::string interpreterPath(const char* const* environment);

// Runs the command to its end, then leaves the console's cursor where the output left it
// (moved on by a newline when that is the last row). Raises "Illegal function call" for a
// command over 124 bytes. The note player is stopped first, as for any child.
CommandCall runCommand(std::string_view command, Console& console, Host& host, Sound& sound);

}  // namespace skv
