// Ctrl-C and Ctrl-Break in the console, closing the console window, logging off and
// shutting down ask the program to end as on Esc, as SIGINT, SIGTERM and SIGHUP do on
// POSIX. The handler runs on a thread of its own: it notes the request and wakes whoever
// waits on the event. For a close, logoff or shutdown Windows ends the process once the
// handler returns, so the handler waits (a few seconds at most, inside the system's own
// limit) until the program has ended in order and closed its log.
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
// Windows gives 5 s after a console close and more at logoff or shutdown.
constexpr DWORD finishWaitMs = 4500;

void noteFinished() {
    if (finished) ::SetEvent(finished);
}

EndRequest requestFor(DWORD event) {
    switch (event) {
        case CTRL_C_EVENT:
        case CTRL_BREAK_EVENT: return EndRequest::interrupt;
        case CTRL_CLOSE_EVENT: return EndRequest::hangup;
        case CTRL_LOGOFF_EVENT:
        case CTRL_SHUTDOWN_EVENT: return EndRequest::terminate;
        default: return EndRequest::none;
    }
}

}  // namespace

BOOL WINAPI consoleEndHandler(DWORD event) {
    const EndRequest request = requestFor(event);
    if (request == EndRequest::none) return FALSE;
    EndRequest none = EndRequest::none;
    caught.compare_exchange_strong(none, request);
    ::SetEvent(requested);
    if (event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT) ::WaitForSingleObject(finished, finishWaitMs);
    return TRUE;
}

void watchEndRequests() {
    if (requested) return;
    requested = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
    finished = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
    // Runs when main returns or exit() is called, after the log was closed.
    std::atexit(noteFinished);
    ::SetConsoleCtrlHandler(consoleEndHandler, TRUE);
}

EndRequest pendingEndRequest() { return caught.load(std::memory_order_relaxed); }

HANDLE endRequestEvent() { return requested; }

}  // namespace skv
