/*
 * Feeds StdinKeys from real descriptors and checks which kinds count as redirected input and how
 * their bytes turn into keys. The pipe fixture holds both ends, so a test decides when data
 * arrives and when the writer goes away. An empty take() can mean either "nothing yet" or
 * "finished", so the tests ask ended() and waitingForData() to tell the two apart.
 */
#include "host/system/stdin_keys.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace skv {
namespace {

// A pipe whose write end the test controls.
class StdinKeysPipe : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(pipe(fds_), 0); }
    void TearDown() override {
        close(fds_[0]);
        closeWriter();
    }
    void write(const std::string& bytes) {
        ASSERT_EQ(::write(fds_[1], bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    }
    void closeWriter() {
        // The -1 left behind lets a test close the writer early without TearDown closing the same
        // descriptor number again.
        if (fds_[1] >= 0) close(fds_[1]);
        fds_[1] = -1;
    }
    int reader() const { return fds_[0]; }

private:
    int fds_[2] = {-1, -1};
};

// Stops at the first empty take(), which on a pipe may only mean that no more has come yet.
std::string takeAll(StdinKeys& keys) {
    std::string taken;
    while (std::optional<std::uint8_t> b = keys.take()) taken.push_back(static_cast<char>(*b));
    return taken;
}

// An unlinked temporary file holding `contents`, read from the start.
FILE* fileWith(const std::string& contents) {
    FILE* f = std::tmpfile();
    std::fwrite(contents.data(), 1, contents.size(), f);
    // StdinKeys reads the descriptor, not the FILE, so the buffered bytes must be flushed and the
    // offset put back to 0 first.
    std::fflush(f);
    std::rewind(f);
    return f;
}

TEST(StdinKeysSource, FilesPipesAndSocketsRedirectTerminalsAndDevicesDoNot) {
    int pipeFds[2];
    ASSERT_EQ(pipe(pipeFds), 0);
    int sockets[2];
    ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, sockets), 0);
    FILE* file = std::tmpfile();
    const int devNull = open("/dev/null", O_RDONLY);

    EXPECT_EQ(StdinKeys::classify(fileno(file)), StdinKeys::Source::file);
    EXPECT_EQ(StdinKeys::classify(pipeFds[0]), StdinKeys::Source::stream);
    EXPECT_EQ(StdinKeys::classify(sockets[0]), StdinKeys::Source::stream);
    EXPECT_EQ(StdinKeys::classify(devNull), StdinKeys::Source::keyboard);
    EXPECT_EQ(StdinKeys::classify(-1), StdinKeys::Source::keyboard);

    // A keyboard source gives no keys here, yet does not count as ended: only redirected input can
    // run out.
    StdinKeys fromDevice(devNull);
    EXPECT_FALSE(fromDevice.redirected());
    EXPECT_EQ(fromDevice.take(), std::nullopt);
    EXPECT_FALSE(fromDevice.ended());

    close(devNull);
    std::fclose(file);
    for (int fd : {pipeFds[0], pipeFds[1], sockets[0], sockets[1]}) close(fd);
}

TEST_F(StdinKeysPipe, BytesArriveInOrderWithoutBlockingAndTheEndIsSeen) {
    StdinKeys keys(reader());
    ASSERT_TRUE(keys.redirected());
    // Nothing written yet: no key, no end, and above all no wait for the writer.
    EXPECT_EQ(keys.take(), std::nullopt);
    EXPECT_FALSE(keys.ended());
    EXPECT_TRUE(keys.waitingForData());

    write("s+\x1b\x86");
    // poll() reports that keys are ready without using them up; all four are still there for
    // takeAll().
    EXPECT_TRUE(keys.poll());
    EXPECT_FALSE(keys.waitingForData());
    EXPECT_EQ(takeAll(keys), "s+\x1b\x86");
    EXPECT_FALSE(keys.ended());

    // A byte already in the pipe outlives its writer, so the key comes first and the end after it.
    write("x");
    closeWriter();
    EXPECT_EQ(keys.take(), 'x');
    EXPECT_FALSE(keys.ended());  // the end is only known once a read finds it
    EXPECT_EQ(keys.take(), std::nullopt);
    EXPECT_TRUE(keys.ended());
    EXPECT_FALSE(keys.waitingForData());
}

TEST(StdinKeysFile, EveryByteOfAFileIsAKeyThenTheInputEnds) {
    std::string contents;
    // 7 shares no factor with 256, so the values run through all 256 bytes, zero and control codes
    // included; none may be taken for an end mark.
    for (int i = 0; i < 10'000; ++i) contents.push_back(static_cast<char>(i * 7 % 256));  // past one read
    FILE* file = fileWith(contents);
    StdinKeys keys(fileno(file));
    EXPECT_EQ(keys.source(), StdinKeys::Source::file);
    EXPECT_FALSE(keys.waitingForData());
    EXPECT_EQ(takeAll(keys), contents);
    EXPECT_TRUE(keys.ended());
    EXPECT_EQ(keys.take(), std::nullopt);
    std::fclose(file);
}

TEST(StdinKeysFile, AnEmptyFileEndsAtOnce) {
    FILE* file = fileWith("");
    StdinKeys keys(fileno(file));
    EXPECT_TRUE(keys.redirected());
    // Finding no key is what reveals the end here, so poll() has to come before ended().
    EXPECT_FALSE(keys.poll());
    EXPECT_TRUE(keys.ended());
    std::fclose(file);
}

}  // namespace
}  // namespace skv
