// Keys as an observer's hands give them: a key held down, and Caps Lock left on.
#include <gtest/gtest.h>

#include "host/script/script_host.h"
#include "program/driver.h"
#include "scenario.h"
#include "screen_reader.h"

namespace skv {
namespace {

std::string counts(const Screen& s) { return test::rowText(s, 26, 16, 23, 45); }

// While recording and in the pause a held key is one key; the line editor repeats it.
TEST(HeldKeys, AKeyHeldDownCountsOnceWhileRecordingAndRepeatsInTheLineEditor) {
    auto r = test::runScenario(test::recording() + "wait 1\ntype s\nrepeat sssssssssssssssssssss\nwait 0.5\n"
                               "type x\nrepeat xxxxxxxxxx\nwait 0.5\nshot counted\n"
                               "type p\nwait 0.2\nrepeat p\nwait 2\nshot paused\n");
    EXPECT_EQ(counts(r.shots.at("counted")), "Responser: s = 1 x = 1 ");
    // A held p does not end the pause it began: the pause line still flickers.
    EXPECT_EQ(test::rowText(r.shots.at("paused"), 28, 16, 1, 8), "PAUSE   ");

    auto typed = test::runScenario("key enter\nkey space\ntype 1\nrepeat 11\nkey enter\ntype 0\nkey enter\n"
                                   "wait 0.1\nshot paused\n");
    EXPECT_EQ(test::rowText(typed.shots.at("paused"), 26, 16, 53, 74), "X akse = 111 minute(s)");
}

TEST(HeldKeys, TheWindowTitleSaysWhileCapsLockIsOnThatUpperCaseLettersDoNotCount) {
    ScriptHost host(parseScript(test::recording() + "wait 0.5\ncapslock on\ntype S\nwait 0.5\nshot on\n"
                                                    "type p\nwait 0.5\ncapslock off\nwait 0.5\nshot off\n"));
    std::map<std::string, std::string> titles;
    std::map<std::string, Screen> shots;
    host.setShotObserver([&](const std::string& name, const Screen& s) {
        titles[name] = host.title();
        shots[name] = s;
    });
    runProgram(host);
    EXPECT_EQ(titles.at("on"), "Skalventor - Caps Lock is on: upper-case letters are not counted");
    EXPECT_EQ(counts(shots.at("on")), "Responser: s = 0 x = 0 ");
    EXPECT_EQ(titles.at("off"), "Skalventor") << "cleared in the pause as well";
}

}  // namespace
}  // namespace skv
