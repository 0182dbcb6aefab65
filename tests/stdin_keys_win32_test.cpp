// Redirected standard input on Windows: a pipe is read on a thread of its own, so its
// bytes arrive a moment after they are written; a file is read as needed; the console
// and NUL leave the keyboard in charge.
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

#include "host/system/stdin_keys.h"
#include "host/system/win32/stdin_arrival.h"

namespace skv {
namespace {

using namespace std::chrono_literals;

// What arrives within a second, taken key by key.
std::string takeArriving(StdinKeys& keys, std::size_t count) {
    // Comes back short at the deadline, so lost bytes show up as a failed comparison and not as an
    // endless loop. It also stops at `count`, leaving the end of input unread.
    std::string taken;
    const auto deadline = std::chrono::steady_clock::now() + 1s;
    while (taken.size() < count && std::chrono::steady_clock::now() < deadline) {
        if (std::optional<std::uint8_t> b = keys.take()) taken.push_back(static_cast<char>(*b));
        else std::this_thread::sleep_for(1ms);
    }
    return taken;
}

bool endsWithin(StdinKeys& keys) {
    const auto deadline = std::chrono::steady_clock::now() + 1s;
    while (!keys.ended() && std::chrono::steady_clock::now() < deadline) {
        // poll() looks for the end without taking a key; the pauses give the reading thread time
        // to notice that the writer has closed.
        keys.poll();
        std::this_thread::sleep_for(1ms);
    }
    return keys.ended();
}

TEST(StdinKeysWindows, APipeIsReadOnItsThreadInOrderAndItsEndIsSeen) {
    int fds[2];
    // Binary mode keeps the C runtime from translating line ends or treating byte 26 as the end of
    // the input.
    ASSERT_EQ(_pipe(fds, 4096, _O_BINARY), 0);
    {
        // The inner scope destroys the keys, and with them their use of the descriptor, before the
        // test closes it.
        StdinKeys keys(fds[0]);
        ASSERT_EQ(keys.source(), StdinKeys::Source::stream);
        EXPECT_EQ(keys.take(), std::nullopt);
        EXPECT_TRUE(keys.waitingForData());
        const HANDLE arrival = stdinArrivalEvent(keys);
        ASSERT_NE(arrival, nullptr);
        // A timeout of 0 only samples the event: it must not be signalled before the first byte.
        EXPECT_EQ(::WaitForSingleObject(arrival, 0), static_cast<DWORD>(WAIT_TIMEOUT)) << "nothing has come yet";

        ASSERT_EQ(_write(fds[1], "s+\x1b\x86", 4), 4);
        EXPECT_EQ(::WaitForSingleObject(arrival, 1000), static_cast<DWORD>(WAIT_OBJECT_0));
        // The event says that something has arrived, not that all four bytes have, so they are
        // still collected against a deadline.
        EXPECT_EQ(takeArriving(keys, 4), "s+\x1b\x86");
        EXPECT_FALSE(keys.ended());

        ASSERT_EQ(_write(fds[1], "x", 1), 1);
        // Closing straight after the write must not lose the "x": the pipe hands over what it
        // holds before it reports the end.
        _close(fds[1]);
        EXPECT_EQ(takeArriving(keys, 1), "x");
        EXPECT_TRUE(endsWithin(keys));
        EXPECT_FALSE(keys.waitingForData());
    }
    _close(fds[0]);
}

TEST(StdinKeysWindows, KeysGoingAwayWhileThePipeWaitsForItsWriterDoNotHang) {
    int fds[2];
    ASSERT_EQ(_pipe(fds, 4096, _O_BINARY), 0);
    const auto start = std::chrono::steady_clock::now();
    { StdinKeys keys(fds[0]); }
    EXPECT_LT(std::chrono::steady_clock::now() - start, 2s);
    _close(fds[1]);
    _close(fds[0]);
}

TEST(StdinKeysWindows, AFileIsEveryByteThenTheEndAndNulIsTheKeyboard) {
    std::string contents;
    // The pattern passes through all 256 values, among them 13, 10 and 26, which a text-mode read
    // would alter or stop at.
    for (int i = 0; i < 10'000; ++i) contents.push_back(static_cast<char>(i * 7 % 256));  // past one read
    FILE* file = std::tmpfile();
    ASSERT_NE(file, nullptr);
    std::fwrite(contents.data(), 1, contents.size(), file);
    std::fflush(file);
    std::rewind(file);
    {
        StdinKeys keys(_fileno(file));
        EXPECT_EQ(keys.source(), StdinKeys::Source::file);
        // Only a pipe has an arrival event; a file's bytes can be read on demand, so there is
        // nothing to wait for.
        EXPECT_EQ(stdinArrivalEvent(keys), nullptr);
        EXPECT_EQ(takeArriving(keys, contents.size()), contents);
        // takeArriving() stopped at the exact size, so one more take() is needed to run into the
        // end.
        EXPECT_EQ(keys.take(), std::nullopt);
        EXPECT_TRUE(keys.ended());
    }
    std::fclose(file);

    const int nul = _open("NUL", _O_RDONLY);
    ASSERT_GE(nul, 0);
    EXPECT_EQ(StdinKeys::classify(nul), StdinKeys::Source::keyboard);
    EXPECT_EQ(StdinKeys::classify(-1), StdinKeys::Source::keyboard);
    // NUL would report an end of input if it were read; as a keyboard source it stays open-ended.
    StdinKeys fromDevice(nul);
    EXPECT_FALSE(fromDevice.redirected());
    EXPECT_FALSE(fromDevice.ended());
    _close(nul);
}

}  // namespace
}  // namespace skv
