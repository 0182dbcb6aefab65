// Checks the Windows window host's keys and pacing with key messages posted to its own
// window, the way Windows delivers a press (a key down that TranslateMessage gives its
// character): the same checks as the SDL host's, the auto-repeat bit as a repeat, the
// close button and the session's end as end requests. Runs under Wine on a display;
// timing bounds are loose.
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <cctype>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "../host_key_text.h"
#include "../window_host_checks.h"
#include "host/system/end_requests.h"
#include "host/system/win32/end_request_event.h"
#include "host/window_host.h"

namespace {

using windowcheck::check;

LPARAM keyParam(UINT virtualKey, bool repeat, bool up) {
    const UINT scan = MapVirtualKeyW(virtualKey, MAPVK_VK_TO_VSC);
    LPARAM param = 1 | static_cast<LPARAM>(scan) << 16;
    if (repeat || up) param |= LPARAM{1} << 30;
    if (up) param |= LPARAM{1} << 31;
    return param;
}

void press(HWND window, char letter, bool repeat = false) {
    const auto virtualKey = static_cast<UINT>(std::toupper(static_cast<unsigned char>(letter)));
    PostMessageW(window, WM_KEYDOWN, virtualKey, keyParam(virtualKey, repeat, false));
}

void release(HWND window, char letter) {
    const auto virtualKey = static_cast<UINT>(std::toupper(static_cast<unsigned char>(letter)));
    PostMessageW(window, WM_KEYUP, virtualKey, keyParam(virtualKey, false, true));
}

// This process's window of `windowClass`, hidden ones too.
HWND ownWindow(const wchar_t* windowClass) {
    for (HWND w = FindWindowExW(nullptr, nullptr, windowClass, nullptr); w;
         w = FindWindowExW(nullptr, w, windowClass, nullptr)) {
        DWORD process = 0;
        GetWindowThreadProcessId(w, &process);
        if (process == GetCurrentProcessId()) return w;
    }
    return nullptr;
}

// Logoff as the session tells a program with windows: WM_QUERYENDSESSION, then
// WM_ENDSESSION, to a hidden window of the end requests' own. A cancelled end changes
// nothing; a real one is the end request, and its message is held until the program has
// ended (here: until this check returns), since the session may end the process after it.
void checkSessionEnd() {
    skv::watchEndRequests();
    const HWND watcher = ownWindow(L"SkalventorSessionEnd");
    check(watcher != nullptr, "a hidden window hears the session's end", "");
    if (!watcher) return;
    check(SendMessageW(watcher, WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF) == TRUE, "the end is agreed to", "");
    SendMessageW(watcher, WM_ENDSESSION, FALSE, ENDSESSION_LOGOFF);
    check(skv::pendingEndRequest() == skv::EndRequest::none, "an end another program refused changes nothing", "");
    static HWND target = watcher;
    HANDLE sender = CreateThread(
        nullptr, 0,
        [](void*) -> DWORD {
            SendMessageW(target, WM_ENDSESSION, TRUE, ENDSESSION_LOGOFF);
            return 0;
        },
        nullptr, 0, nullptr);
    check(WaitForSingleObject(skv::endRequestEvent(), 2000) == WAIT_OBJECT_0, "logoff wakes the program", "");
    check(skv::pendingEndRequest() == skv::EndRequest::logoff, "logoff is the end request", "");
    check(WaitForSingleObject(sender, 300) == WAIT_TIMEOUT, "WM_ENDSESSION is held until the program has ended", "");
}

}  // namespace

int main() {
    skv::WindowHostOptions options;
    options.mute = true;
    std::unique_ptr<skv::Host> host = skv::makeWindowHost(options);
    const HWND window = FindWindowW(L"Skalventor", nullptr);
    check(window != nullptr, "the window is there", "");
    if (!window) return 1;
    windowcheck::checkFirstScreen(*host);

    const windowcheck::Typist type = [window](char c) {
        press(window, c);
        release(window, c);
    };
    windowcheck::checkKeysAndPacing(*host, type);

    // A key held down: its press, then the keyboard's auto-repeat, then its release. Each
    // is taken in before the next comes, as the keyboard's messages are: the character
    // TranslateMessage posts for one is then the next message, before the next key's.
    press(window, 's');
    host->pass(skv::NextPass::now());
    press(window, 's', true);
    host->pass(skv::NextPass::now());
    press(window, 's', true);
    host->pass(skv::NextPass::now());
    release(window, 's');
    host->pass(skv::NextPass::now());
    std::vector<skv::HostKey> held;
    while (auto k = host->takeKey()) held.push_back(*k);
    const std::string got = hostKeysText(held);
    check(got == "73 [repeat]73 [repeat]73 ", "held s: the press, then repeats", got);

    windowcheck::checkKeyAfterSweepEnd(*host, type);

    PostMessageW(window, WM_CLOSE, 0, 0);
    host->pass(skv::NextPass::now());
    check(host->endRequest() == skv::EndRequest::windowClosed, "the close button asks to end", "");
    checkSessionEnd();

    std::printf("%s\n", windowcheck::failures ? "FAILED" : "all passed");
    return windowcheck::failures ? 1 : 0;
}
