// Ctrl-C and Ctrl-Break in the console, closing the console window, logging off and
// shutting down ask the program to end as on Esc, as SIGINT, SIGTERM and SIGHUP do on
// POSIX. The handler runs on a thread of its own: it notes the request and wakes whoever
// waits on the event. For a close, logoff or shutdown Windows ends the process once the
// handler returns, so the handler waits (a few seconds at most, inside the system's own
// limit) until the program has ended in order and closed its log.
//
// A process that has loaded user32 hears of logoff and shutdown not from the console but
// as WM_QUERYENDSESSION and WM_ENDSESSION to its top-level windows. A hidden window on a
// thread of its own takes them for every mode of the program, window or not, and holds
// WM_ENDSESSION as the console handler holds its events: once it returns the session may
// end the process at any moment.
#include <windows.h>

#include <atomic>
#include <cstdlib>

#include "host/system/end_requests.h"
#include "host/system/win32/end_request_event.h"

namespace skv {

namespace {

std::atomic<EndRequest> caught{EndRequest::none};
HANDLE requested = nullptr;
HANDLE finished = nullptr;
// Windows gives 5 s after a console close or a WM_ENDSESSION, and more at shutdown.
constexpr DWORD finishWaitMs = 4500;
constexpr wchar_t sessionEndClass[] = L"SkalventorSessionEnd";

void noteFinished() {
    if (finished) ::SetEvent(finished);
}

void note(EndRequest request) {
    EndRequest none = EndRequest::none;
    caught.compare_exchange_strong(none, request);
    ::SetEvent(requested);
}

EndRequest requestFor(DWORD event) {
    switch (event) {
        case CTRL_C_EVENT:
        case CTRL_BREAK_EVENT: return EndRequest::interrupt;
        case CTRL_CLOSE_EVENT: return EndRequest::hangup;
        case CTRL_LOGOFF_EVENT: return EndRequest::logoff;
        case CTRL_SHUTDOWN_EVENT: return EndRequest::shutdown;
        default: return EndRequest::none;
    }
}

LRESULT CALLBACK sessionEndProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_QUERYENDSESSION) return TRUE;  // the log is always in order to end
    if (message == WM_ENDSESSION) {
        if (noteSessionEnd(wParam, lParam)) ::WaitForSingleObject(finished, finishWaitMs);
        return 0;
    }
    return ::DefWindowProcW(window, message, wParam, lParam);
}

DWORD WINAPI watchSession(void* ready) {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = sessionEndProcedure;
    windowClass.hInstance = ::GetModuleHandleW(nullptr);
    windowClass.lpszClassName = sessionEndClass;
    ::RegisterClassExW(&windowClass);
    // Top-level, never shown: a message-only window would not hear the session's end.
    const HWND window = ::CreateWindowExW(WS_EX_TOOLWINDOW, sessionEndClass, L"", WS_POPUP, 0, 0, 0, 0, nullptr,
                                          nullptr, windowClass.hInstance, nullptr);
    ::SetEvent(static_cast<HANDLE>(ready));
    if (!window) return 1;
    MSG message;
    while (::GetMessageW(&message, nullptr, 0, 0) > 0) ::DispatchMessageW(&message);
    return 0;
}

void startSessionWatch() {
    HANDLE ready = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
    HANDLE thread = ::CreateThread(nullptr, 0, watchSession, ready, 0, nullptr);
    // Its window is there before the program goes on, so no session end is missed.
    if (thread) {
        ::WaitForSingleObject(ready, 2000);
        ::CloseHandle(thread);
    }
    ::CloseHandle(ready);
}

}  // namespace

BOOL WINAPI consoleEndHandler(DWORD event) {
    const EndRequest request = requestFor(event);
    if (request == EndRequest::none) return FALSE;
    note(request);
    if (event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT) ::WaitForSingleObject(finished, finishWaitMs);
    return TRUE;
}

bool noteSessionEnd(WPARAM ending, LPARAM flags) {
    if (!ending || !requested) return false;  // another program refused the end: recording goes on
    note((flags & ENDSESSION_LOGOFF) != 0 ? EndRequest::logoff : EndRequest::shutdown);
    return true;
}

void watchEndRequests() {
    if (requested) return;
    requested = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
    finished = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
    // Runs when main returns or exit() is called, after the log was closed.
    std::atexit(noteFinished);
    ::SetConsoleCtrlHandler(consoleEndHandler, TRUE);
    startSessionWatch();
}

EndRequest pendingEndRequest() { return caught.load(std::memory_order_relaxed); }

HANDLE endRequestEvent() { return requested; }

}  // namespace skv
