// The cues against the virtual clock: the script host renders 1 ms of audio per pass,
// and the speaker's event log says which divisor sounded from which player tick.
#include "console/sound.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "console/runtime_error.h"
#include "host/script/script_host.h"

namespace skv {
namespace {

using Kind = SpeakerEventKind;

class SoundTiming : public testing::Test {
protected:
    SoundTiming() { host.speaker().recordEvents(4096); }

    // Runs a call and returns how long it blocked, in passes (ms).
    template <typename F>
    long long blockedMs(F&& call) {
        long long start = host.elapsedMs();
        call();
        return host.elapsedMs() - start;
    }
    void idleMs(int ms) {
        for (int i = 0; i < ms; ++i) host.pass();
    }
    std::vector<SpeakerEvent> eventsOf(Kind kind) {
        std::vector<SpeakerEvent> out;
        for (const SpeakerEvent& e : host.speaker().events())
            if (e.kind == kind) out.push_back(e);
        return out;
    }
    // (divisor, first tick) of every divisor the player wrote.
    std::vector<std::pair<std::uint32_t, std::uint64_t>> divisorTicks() {
        std::vector<std::pair<std::uint32_t, std::uint64_t>> out;
        for (const SpeakerEvent& e : eventsOf(Kind::divisor)) out.emplace_back(e.value, e.tick);
        return out;
    }
    std::uint64_t stopTick() {
        for (const SpeakerEvent& e : eventsOf(Kind::playerTimer))
            if (e.value == 0) return e.tick;
        return 0;
    }

    ScriptHost host{Script{}};
    Sound sound{host};
};

TEST_F(SoundTiming, MarkerCueReturnsAfterAbout84msInItsLastTick) {
    long long ms = blockedMs([&] { sound.playNotes("l23 n54"); });
    std::uint64_t returnTick = host.speaker().playerTicks();
    idleMs(20);

    EXPECT_GE(ms, 84);
    EXPECT_LE(ms, 86);
    // The first tick takes the tone (43 ticks), then the silence (6); the 50th stops.
    EXPECT_EQ(divisorTicks(), (std::vector<std::pair<std::uint32_t, std::uint64_t>>{{854, 1}, {18, 44}}));
    EXPECT_EQ(stopTick(), 50u);
    EXPECT_EQ(returnTick, 49u);  // in the last tick
    EXPECT_FALSE(sound.player().playing());
    EXPECT_EQ(host.speaker().readPort61() & 3, 0);
}

TEST_F(SoundTiming, BlackMarkerCueSoundsItsPitchForTheSameTime) {
    long long ms = blockedMs([&] { sound.playNotes("l23 n64"); });
    idleMs(20);
    EXPECT_GE(ms, 84);
    EXPECT_LE(ms, 86);
    EXPECT_EQ(divisorTicks(), (std::vector<std::pair<std::uint32_t, std::uint64_t>>{{479, 1}, {18, 44}}));
}

TEST_F(SoundTiming, TwoToneCueReturnsInTheLastTickOfTheFirstTone) {
    long long ms = blockedMs([&] { sound.playNotes("l23 n33 n44"); });
    std::uint64_t returnTick = host.speaker().playerTicks();
    std::uint16_t sounding = host.speaker().channel2Divisor();
    bool playingOn = sound.player().playing();
    idleMs(200);

    EXPECT_EQ(sounding, 2875);
    EXPECT_EQ(returnTick, 43u);  // its 43rd tick; the 44th takes the silence
    EXPECT_NEAR(double(ms), 43 * 2048 / 1193.182, 1.5);
    EXPECT_TRUE(playingOn);
    EXPECT_EQ(divisorTicks(),
              (std::vector<std::pair<std::uint32_t, std::uint64_t>>{{2875, 1}, {18, 44}, {1521, 50}, {18, 93}}));
    EXPECT_EQ(stopTick(), 99u);  // about 168 ms in all
}

TEST_F(SoundTiming, ScaleReturnsInTheLastTickOfTheFAndTheRestPlaysOn) {
    long long ms = blockedMs([&] { sound.playNotes("l23 abcdefg"); });
    std::uint64_t returnTick = host.speaker().playerTicks();
    EXPECT_EQ(host.speaker().channel2Divisor(), 854);
    EXPECT_TRUE(sound.player().playing());
    idleMs(200);

    // Each note is 49 ticks; F is the sixth, so its tone's last tick is 5 * 49 + 43.
    EXPECT_EQ(returnTick, 288u);
    EXPECT_NEAR(double(ms), 288 * 2048 / 1193.182, 1.5);
    const std::uint32_t scale[] = {677, 603, 1139, 1015, 904, 854, 760};
    std::vector<std::pair<std::uint32_t, std::uint64_t>> expected;
    for (std::uint64_t i = 0; i < 7; ++i) {
        expected.emplace_back(scale[i], 1 + 49 * i);
        expected.emplace_back(18, 44 + 49 * i);
    }
    EXPECT_EQ(divisorTicks(), expected);
    EXPECT_EQ(stopTick(), 7u * 49 + 1);  // about 590 ms
}

TEST_F(SoundTiming, BeepDuringTheScalesTailWaitsForIt) {
    sound.playNotes("l23 abcdefg");
    long long ms = blockedMs([&] { sound.beep(); });
    // The F's silence and the whole G are still to come: 55 ticks, about 94 ms.
    EXPECT_NEAR(double(ms), 56 * 2048 / 1193.182, 2);
    auto bells = eventsOf(Kind::bell);
    ASSERT_EQ(bells.size(), 1u);
    EXPECT_EQ(bells[0].tick, stopTick());
    EXPECT_GE(bells[0].frame, eventsOf(Kind::playerTimer).back().frame);
}

TEST_F(SoundTiming, BeepWithNothingPlayingIsAtOnce) {
    EXPECT_EQ(blockedMs([&] { sound.beep(); }), 0);
    EXPECT_EQ(eventsOf(Kind::bell).size(), 1u);
}

TEST_F(SoundTiming, ClickIsFourPortWritesBetweenTwoPassesDrivenByTheLastDivisor) {
    sound.playNotes("l23 n54");
    idleMs(5);
    std::size_t before = host.speaker().events().size();
    EXPECT_EQ(blockedMs([&] { sound.speakerClick(); }), 0);
    auto events = host.speaker().events();
    std::vector<std::uint32_t> writes;
    for (std::size_t i = before; i < events.size(); ++i) {
        EXPECT_EQ(events[i].kind, Kind::port61);
        EXPECT_EQ(events[i].frame, host.speaker().framesRendered());
        writes.push_back(events[i].value);
    }
    EXPECT_EQ(writes, (std::vector<std::uint32_t>{255, 255, 252, 0}));
    EXPECT_EQ(host.speaker().channel2Divisor(), 18);
}

TEST_F(SoundTiming, LongStringWaitsForRoomAndLosesNothing) {
    // 30 notes of L64 are 60 entries, more than the queue's 38.
    std::string text = "l64";
    for (int i = 0; i < 30; ++i) text += "c";
    long long ms = blockedMs([&] { sound.playNotes(text); });
    idleMs(100);
    auto divisors = divisorTicks();
    ASSERT_EQ(divisors.size(), 60u);
    for (std::size_t i = 0; i < divisors.size(); ++i)
        EXPECT_EQ(divisors[i].first, i % 2 == 0 ? 1139u : 18u) << "entry " << i;
    // Each note is 15 + 1 ticks; the call returns in the last tick of the 29th tone.
    EXPECT_NEAR(double(ms), (28 * 16 + 15) * 2048 / 1193.182, 1.5);
    EXPECT_EQ(stopTick(), 30u * 16 + 1);
}

TEST_F(SoundTiming, BadStringQueuesNothingAndRaisesIllegalFunctionCall) {
    try {
        sound.playNotes("l23 n54 n85");
        ADD_FAILURE() << "accepted";
    } catch (const RunTimeError& e) {
        EXPECT_EQ(e.code, ErrorCode::illegalFunctionCall);
    }
    idleMs(100);
    EXPECT_TRUE(host.speaker().events().empty());
    EXPECT_FALSE(sound.player().playing());
    EXPECT_EQ(sound.noteState().noteLength, 4);
}

TEST_F(SoundTiming, StopPlayerCutsTheTailOffAtOnce) {
    sound.playNotes("l23 abcdefg");
    sound.stopPlayer();
    EXPECT_FALSE(sound.player().playing());
    EXPECT_FALSE(host.speaker().playerTickActive());
    EXPECT_EQ(host.speaker().readPort61() & 3, 0);
    std::size_t divisorsSoFar = divisorTicks().size();
    idleMs(200);
    EXPECT_EQ(divisorTicks().size(), divisorsSoFar);
    // A later cue starts afresh.
    EXPECT_NEAR(double(blockedMs([&] { sound.playNotes("n54"); })), 85, 1.5);
}

TEST_F(SoundTiming, RestAndEmptyStrings) {
    EXPECT_EQ(blockedMs([&] { sound.playNotes("l23"); }), 0);
    EXPECT_EQ(sound.noteState().noteLength, 23);
    EXPECT_FALSE(sound.player().playing());
    // A rest of d = 34 is 51 ticks of divisor 18: the call returns in its last.
    long long ms = blockedMs([&] { sound.playNotes("n0"); });
    EXPECT_NEAR(double(ms), 51 * 2048 / 1193.182, 1.5);
}

}  // namespace
}  // namespace skv
