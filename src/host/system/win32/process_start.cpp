#include "host/system/process_start.h"

#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>

#include <cstdlib>

#include "host/system/win32/wide_text.h"

namespace skv {

namespace {

UINT consoleCodePage = 0;

// The console outlives the program: it gets its own code page back.
void restoreConsoleCodePage() {
    if (consoleCodePage != 0) ::SetConsoleOutputCP(consoleCodePage);
}

}  // namespace

std::vector<std::string> startProcess(int, char**) {
    // The console shows what the program writes as UTF-8 (names with æ, ø, å, the listing).
    consoleCodePage = ::GetConsoleOutputCP();
    if (consoleCodePage != 0 && consoleCodePage != CP_UTF8 && ::SetConsoleOutputCP(CP_UTF8))
        std::atexit(restoreConsoleCodePage);
    // No dialog box for a missing drive or a crash: the program reports its own errors.
    ::SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
    // argv is in the ANSI code page, which cannot hold every name: take the UTF-16 line.
    int count = 0;
    wchar_t** wide = ::CommandLineToArgvW(::GetCommandLineW(), &count);
    std::vector<std::string> arguments;
    for (int i = 1; wide && i < count; ++i) arguments.push_back(utf8FromWide(wide[i]));
    if (wide) ::LocalFree(wide);
    return arguments;
}

}  // namespace skv
