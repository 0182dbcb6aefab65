// The end signals' handler, in a child process of its own (it stays installed and its
// note is global). A signal that comes again, however often, only asks for the same end.
#include "host/system/end_requests.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cerrno>
#include <csignal>

namespace skv {
namespace {

// More signals than the wake pipe holds bytes, so that the handler's write fails.
constexpr int manySignals = 70'000;

[[noreturn]] void repeatSignals(int first, int again) {
    watchEndRequests();
    std::raise(first);
    for (int i = 0; i < manySignals; ++i) std::raise(again);
    errno = EDOM;
    std::raise(again);
    const bool errnoKept = errno == EDOM;
    const bool firstKept = pendingEndRequest() == (first == SIGINT ? EndRequest::interrupt : EndRequest::terminate);
    ::_exit(errnoKept && firstKept ? 0 : 1);
}

TEST(EndSignalsDeathTest, ARepeatedSignalKeepsTheFirstEndAndTheInterruptedCodesErrno) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(repeatSignals(SIGTERM, SIGTERM), ::testing::ExitedWithCode(0), "");
    EXPECT_EXIT(repeatSignals(SIGINT, SIGTERM), ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace skv
