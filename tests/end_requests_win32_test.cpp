// The console's end requests on Windows, each in a child process of its own (the handler's
// note is global). The console is asked through the handler it calls: Wine delivers no
// console events to a program.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>

#include "host/system/end_requests.h"
#include "host/system/win32/end_request_event.h"

namespace skv {
namespace {

// Exits with 0 when `event`, then `again`, leave `expected` as the request, with the wake
// event set; with the step that went wrong otherwise.
[[noreturn]] void deliverTwice(DWORD event, DWORD again, EndRequest expected) {
    watchEndRequests();
    if (pendingEndRequest() != EndRequest::none || ::WaitForSingleObject(endRequestEvent(), 0) == WAIT_OBJECT_0)
        std::_Exit(2);
    if (!consoleEndHandler(event)) std::_Exit(3);
    if (::WaitForSingleObject(endRequestEvent(), 0) != WAIT_OBJECT_0) std::_Exit(4);
    consoleEndHandler(again);
    std::_Exit(pendingEndRequest() == expected ? 0 : 5);
}

TEST(EndRequestsWindowsDeathTest, CtrlCAndCtrlBreakAskForTheEndAsSigintAndTheFirstRequestStays) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(deliverTwice(CTRL_C_EVENT, CTRL_BREAK_EVENT, EndRequest::interrupt), ::testing::ExitedWithCode(0), "");
    EXPECT_EXIT(deliverTwice(CTRL_BREAK_EVENT, CTRL_C_EVENT, EndRequest::interrupt), ::testing::ExitedWithCode(0), "");
}

[[noreturn]] void closeThenEnd(DWORD event, EndRequest expected) {
    watchEndRequests();
    struct Call {
        DWORD event;
        BOOL result = FALSE;
    } call{event};
    HANDLE handler = ::CreateThread(
        nullptr, 0,
        [](void* p) -> DWORD {
            auto& c = *static_cast<Call*>(p);
            c.result = consoleEndHandler(c.event);
            return 0;
        },
        &call, 0, nullptr);
    if (::WaitForSingleObject(endRequestEvent(), 2000) != WAIT_OBJECT_0) std::_Exit(2);
    if (pendingEndRequest() != expected) std::_Exit(3);
    // Windows ends the process once the handler returns: it must hold on while the program
    // closes its log, ...
    if (::WaitForSingleObject(handler, 300) != WAIT_TIMEOUT) std::_Exit(4);
    // ... and the program's orderly end lets it go.
    std::exit(0);
}

TEST(EndRequestsWindowsDeathTest, AClosedConsoleLogoffAndShutdownWaitForTheOrderlyEnd) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(closeThenEnd(CTRL_CLOSE_EVENT, EndRequest::hangup), ::testing::ExitedWithCode(0), "");
    EXPECT_EXIT(closeThenEnd(CTRL_LOGOFF_EVENT, EndRequest::logoff), ::testing::ExitedWithCode(0), "");
    EXPECT_EXIT(closeThenEnd(CTRL_SHUTDOWN_EVENT, EndRequest::shutdown), ::testing::ExitedWithCode(0), "");
}

TEST(EndRequestsWindows, OtherConsoleEventsAreLeftToTheSystem) {
    // No watchEndRequests(): the note stays clean for the other tests in this process.
    EXPECT_FALSE(consoleEndHandler(7));
    EXPECT_EQ(pendingEndRequest(), EndRequest::none);
}

}  // namespace
}  // namespace skv
