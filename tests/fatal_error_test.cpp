#include "console/fatal_error.h"

#include <gtest/gtest.h>

#include "capture_host.h"
#include "screen_reader.h"

namespace skv {
namespace {

constexpr const char* illegalLine = "Illegal function call in module SKALVENT at address 0000:0000";
constexpr const char* prompt = "Hit any key to return to system";

// Runs the report and gives back the return code it ended with.
int report(ErrorCode code, Console& console, Host& host, Sound& sound) {
    try {
        fatalError(code, console, host, sound);
    } catch (const ProgramEnd& end) {
        return end.returnCode;
    }
    ADD_FAILURE() << "the report returned";
    return -1;
}

class FatalErrorTest : public ::testing::Test {
protected:
    explicit FatalErrorTest(std::string_view script = "", bool redirected = true) : host(script, redirected) {
        console.setScreenMode(ScreenMode::mode640x480);
    }
    std::string row(int r) { return test::rowText(host.screen(), r, 16); }

    test::CaptureHost host;
    Console console{host.screen()};
    Sound sound{host};
};

struct MessageCase {
    ErrorCode code;
    const char* line;
};

TEST_F(FatalErrorTest, TheMessageLineFillsItsFields) {
    const MessageCase cases[] = {
        {ErrorCode::illegalFunctionCall, illegalLine},
        {ErrorCode::overflow, "Overflow in module SKALVENT at address 0000:0000"},
        {ErrorCode::outOfMemory, "Out of memory in module SKALVENT at address 0000:0000"},
        {ErrorCode::inputPastEnd, "Input past end of file in module SKALVENT at address 0000:0000"},
        {ErrorCode::breakKey, "*Break*"},
    };
    for (const MessageCase& c : cases) EXPECT_EQ(errorReportLine(c.code), c.line);
}

// Redirected input: nobody could answer a prompt, so there is none and nothing waits.
TEST_F(FatalErrorTest, WithRedirectedInputTheReportEndsAtOnce) {
    console.locate(5, 20);
    EXPECT_EQ(report(ErrorCode::illegalFunctionCall, console, host, sound), 5);
    EXPECT_EQ(host.terminal, std::string("\r\n") + illegalLine + "\r\n");
    EXPECT_EQ(row(6).substr(0, 62), std::string(illegalLine) + " ");
    EXPECT_EQ(console.state().cursorRow, 7);
    EXPECT_EQ(host.elapsedMs(), 0);
}

// A wrapper tells the failures apart from an Esc (0) and from one another.
TEST_F(FatalErrorTest, EachErrorEndsWithItsOwnNonZeroReturnCode) {
    const struct {
        ErrorCode code;
        int returnCode;
    } cases[] = {
        {ErrorCode::illegalFunctionCall, 5}, {ErrorCode::overflow, 6}, {ErrorCode::outOfMemory, 7},
        {ErrorCode::inputPastEnd, 62},       {ErrorCode::breakKey, 130},
    };
    for (const auto& c : cases) EXPECT_EQ(report(c.code, console, host, sound), c.returnCode) << errorMessage(c.code);
}

TEST_F(FatalErrorTest, TheBreakEndingWritesBehindTheTypedLine) {
    console.locate(12, 1);
    console.printText("Filename ? abc", LineEnding::stay);
    report(ErrorCode::breakKey, console, host, sound);
    EXPECT_EQ(host.terminal, "*Break*\n");  // the terminal's prompt then starts a line
    EXPECT_EQ(row(12).substr(0, 22), "Filename ? abc*Break* ");
}

TEST_F(FatalErrorTest, OnTheLastRowTheReportScrollsTheWholeScreen) {
    host.screen().setPixel(0, 470, 4);  // a mark on row 30
    console.locate(30, 1);
    report(ErrorCode::overflow, console, host, sound);
    // CR LF, the line, CR LF: two whole-screen scrolls from the bottom row.
    EXPECT_EQ(host.screen().pixel(0, 470 - 32), 4);
    EXPECT_EQ(row(29).substr(0, 8), "Overflow");
    EXPECT_EQ(console.state().cursorRow, 30);
}

TEST_F(FatalErrorTest, StopsNotesStillPlaying) {
    sound.playNotes("l23 abcdefg");
    ASSERT_TRUE(sound.player().playing());
    report(ErrorCode::overflow, console, host, sound);
    EXPECT_FALSE(sound.player().playing());
}

// Keys from the keyboard: the report asks for a key, and keys typed before the prompt,
// or in the short pause after it, do not answer it.
struct KeyWaitCase {
    const char* script;
    long long answeredAtMs;
    const char* name;
};

class FatalErrorKeyWaitTest : public FatalErrorTest, public ::testing::WithParamInterface<KeyWaitCase> {
protected:
    FatalErrorKeyWaitTest() : FatalErrorTest(GetParam().script, false) {}
};

TEST_P(FatalErrorKeyWaitTest, OnlyAKeyPressedForThePromptEndsTheProgram) {
    console.locate(3, 1);
    EXPECT_EQ(report(ErrorCode::illegalFunctionCall, console, host, sound), 5);
    EXPECT_EQ(host.elapsedMs(), GetParam().answeredAtMs);
    EXPECT_EQ(host.pendingKeys(), 0u);
    EXPECT_FALSE(host.inputEnded()) << "the key after the answer is never taken";
    EXPECT_EQ(host.terminal, std::string("\r\n") + illegalLine + "\r\n\r\n" + prompt + "\r\n");
    EXPECT_EQ(row(4).substr(0, 21), "Illegal function call");
    EXPECT_EQ(row(6).substr(0, 32), std::string(prompt) + " ");
    EXPECT_EQ(console.state().cursorRow, 7);
}

INSTANTIATE_TEST_SUITE_P(
    TypedAhead, FatalErrorKeyWaitTest,
    ::testing::Values(KeyWaitCase{"type ab\nwait 1\nkey enter\nwait 1\ntype x\n", 1000, "BeforeTheReport"},
                      KeyWaitCase{"type a\nwait 0.5\nrepeat aaa\nwait 0.5\nkey enter\nwait 1\ntype x\n", 1000,
                                  "HeldFromBefore"},
                      KeyWaitCase{"wait 0.05\ntype a\nwait 1\nkey enter\nwait 1\ntype x\n", 1050, "InThePause"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FatalErrorKeyboard, InputThatEndsAtThePromptDoesNotHang) {
    test::CaptureHost host("type a\n", false);
    Console console(host.screen());
    console.setScreenMode(ScreenMode::mode640x480);
    Sound sound(host);
    EXPECT_EQ(report(ErrorCode::overflow, console, host, sound), 6);
    EXPECT_NE(host.terminal.find(prompt), std::string::npos);
}

// Keys typed ahead must not shorten the pause after the prompt, on a host whose pass
// returns at once while a key is waiting (as the window's does).
class KeyWakingHost : public test::CaptureHost {
public:
    using CaptureHost::CaptureHost;
    void pass(NextPass next) override {
        if (pendingKeys() == 0) CaptureHost::pass(next);
    }
};

TEST(FatalErrorKeyboard, TypeAheadDoesNotCutThePauseShort) {
    // "ab" typed before the report, "c" in its pause: only the Enter at 1.05 s answers.
    KeyWakingHost host("type ab\nwait 0.05\ntype c\nwait 1\nkey enter\nwait 1\ntype x\n", false);
    Console console(host.screen());
    console.setScreenMode(ScreenMode::mode640x480);
    Sound sound(host);
    EXPECT_EQ(report(ErrorCode::overflow, console, host, sound), 6);
    EXPECT_EQ(host.elapsedMs(), 1050);
}

}  // namespace
}  // namespace skv
