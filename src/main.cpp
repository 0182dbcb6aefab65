// skalventor: a cumulative response recorder. With no arguments it opens its window;
// --headless --script FILE runs it on the script host for automation and tests.
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

#include "host/script/script_host.h"
#include "host/window/sdl_host.h"
#include "program/driver.h"

namespace {

constexpr const char* usage =
    "Usage: skalventor [--mute] [--fullscreen]\n"
    "       skalventor --headless --script FILE [--wav FILE] [--every-pass]\n"
    "\n"
    "Records responses typed at the keyboard as two cumulative curves.\n"
    "\n"
    "  --mute            no sound (timing is unchanged)\n"
    "  --fullscreen      start in full screen (Alt+Enter toggles it)\n"
    "  --headless        run without a window, on a virtual clock\n"
    "  --script FILE     the keys, waits and screenshots of a headless run\n"
    "  --wav FILE        write the speaker's sound of a headless run to FILE\n"
    "  --every-pass      step a headless run 1 ms at a time, quiet passes too\n"
    "                    (the same result, only slower)\n"
    "  --help            show this help\n"
    "  --version         show the version\n"
    "\n"
    "Exit status: 0 after Esc, the close button, SIGINT, SIGTERM, SIGHUP or the end of\n"
    "redirected input at a key; 5 Illegal function call, 6 Overflow, 7 Out of memory,\n"
    "62 Input past end of file, 130 *Break* (Ctrl-C or Ctrl-Break while typing);\n"
    "1 when the program cannot start; 2 for a wrong option or script.\n";

struct Options {
    bool headless = false, mute = false, fullscreen = false, everyPass = false;
    std::optional<std::string> script, wav;
};

int usageError(const std::string& message) {
    std::cerr << "skalventor: " << message << "\nTry 'skalventor --help'.\n";
    return 2;
}

std::optional<int> parseOptions(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto value = [&](std::optional<std::string>& into) -> bool {
            if (i + 1 >= argc) return false;
            into = argv[++i];
            return true;
        };
        if (a == "--help" || a == "-h") {
            std::cout << usage;
            return 0;
        } else if (a == "--version") {
            std::cout << "skalventor " SKALVENTOR_VERSION "\n";
            return 0;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--mute") {
            o.mute = true;
        } else if (a == "--fullscreen") {
            o.fullscreen = true;
        } else if (a == "--every-pass") {
            o.everyPass = true;
        } else if (a == "--script") {
            if (!value(o.script)) return usageError("--script needs a file name");
        } else if (a == "--wav") {
            if (!value(o.wav)) return usageError("--wav needs a file name");
        } else {
            return usageError("unknown option '" + a + "'");
        }
    }
    if (o.headless && !o.script) return usageError("--headless needs --script FILE");
    if (!o.headless && (o.script || o.wav || o.everyPass))
        return usageError("--script, --wav and --every-pass go with --headless");
    return std::nullopt;
}

int runHeadless(const Options& o) {
    std::ifstream in(*o.script, std::ios::binary);
    if (!in) {
        std::cerr << "skalventor: cannot read the script " << *o.script << "\n";
        return 2;
    }
    std::stringstream text;
    text << in.rdbuf();
    try {
        skv::ScriptHost host(skv::parseScript(text.str()), o.wav,
                             o.everyPass ? skv::ScriptPacing::everyPass : skv::ScriptPacing::skipQuiet);
        return skv::runProgram(host);
    } catch (const skv::ScriptError& e) {
        std::cerr << "skalventor: " << *o.script << ": " << e.what() << "\n";
        return 2;
    } catch (const std::exception& e) {
        std::cerr << "skalventor: unexpected failure: " << e.what() << "\n";
        return 1;
    }
}

}  // namespace

int main(int argc, char** argv) {
    // A closed terminal or pipe makes a write fail instead of ending the program (and a
    // save with it).
    std::signal(SIGPIPE, SIG_IGN);
    Options options;
    if (auto code = parseOptions(argc, argv, options)) return *code;
    if (options.headless) return runHeadless(options);
    std::unique_ptr<skv::Host> host;
    try {
        host = skv::makeSdlHost({.mute = options.mute, .fullscreen = options.fullscreen});
    } catch (const std::exception& e) {
        std::cerr << "skalventor: " << e.what() << "\n";
        return 1;
    }
    try {
        return skv::runProgram(*host);
    } catch (const std::exception& e) {
        // Nothing the program does should get here; say so rather than abort.
        std::cerr << "skalventor: unexpected failure: " << e.what() << "\n";
        return 1;
    }
}
