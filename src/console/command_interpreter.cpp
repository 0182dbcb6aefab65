#include "console/command_interpreter.h"

#include <unistd.h>

#include <cstring>
#include <vector>

#include "console/dir_command.h"
#include "console/file_pattern.h"
#include "console/runtime_error.h"
#include "console/system_console.h"

namespace skv {

namespace {

// Blanks and tabs separate words, and a '/' starts a switch even without a blank before
// it ("dir/p", "*.skv/p").
std::vector<std::string> words(std::string_view command) {
    std::vector<std::string> result;
    std::string word;
    auto finish = [&] {
        if (!word.empty()) result.push_back(std::move(word));
        word.clear();
    };
    for (char c : command) {
        if (c == ' ' || c == '\t') {
            finish();
        } else {
            if (c == '/') finish();
            word += c;
        }
    }
    finish();
    return result;
}

bool sameCommandName(std::string_view word, std::string_view name) {
    if (word.size() != name.size()) return false;
    for (std::size_t i = 0; i < word.size(); ++i)
        if (upperCp865(static_cast<std::uint8_t>(word[i])) != upperCp865(static_cast<std::uint8_t>(name[i])))
            return false;
    return true;
}

// The child: carries the command out and returns when it is done. An empty command would
// start the interpreter for typing; there is none to type to, so it ends at once.
void runChild(std::string_view command, SystemConsole& out, Host& host) {
    std::vector<std::string> parts = words(command);
    if (parts.empty()) return;
    if (sameCommandName(parts.front(), "dir")) {
        runDirCommand({parts.begin() + 1, parts.end()}, out, host);
        return;
    }
    out.write("Bad command or file name");
    out.endLine();
}

}  // namespace

std::string commandTail(std::string_view command) {
    std::string text = command.empty() ? std::string{} : "/C " + std::string(command);
    std::string tail;
    tail += static_cast<char>(text.size());
    tail += text;
    tail += '\r';
    return tail;
}

std::string interpreterPath(const char* const* environment) {
    constexpr std::string_view key = "COMSPEC=";
    for (const char* const* entry = environment; entry && *entry; ++entry)
        if (std::strncmp(*entry, key.data(), key.size()) == 0) return *entry + key.size();
    return "\\COMMAND.COM";
}

CommandCall runCommand(std::string_view command, Console& console, Host& host, Sound& sound) {
    if (command.size() > maxCommandLength) raiseError(ErrorCode::illegalFunctionCall);
    CommandCall call{commandTail(command), interpreterPath(environ)};

    sound.stopPlayer();
    {
        SystemConsole out(console, host);
        runChild(command, out, host);
    }
    if (console.state().cursorRow == console.state().lastRow) console.newline();
    return call;
}

}  // namespace skv
