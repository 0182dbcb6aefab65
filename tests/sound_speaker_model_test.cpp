/*
 * Drives the speaker model through its ports, timer channel, bell and player tick, and judges it
 * by the samples it renders and the events it logs. Time moves only through render: writes made
 * between two renders all carry the same frame number, so the tests choose an instant by how much
 * they render first. Pitch is measured from rising crossings, silence by exact zeros, and
 * positions by frame counts at one fixed rate. Each case starts with a fresh model, as port bits,
 * divisor and waiting bells carry over from one render to the next.
 */
#include "host/devices/speaker_model.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace skv {
namespace {

// One millisecond is exactly 48 frames at this rate, so positions such as 144 (3 ms) and 336 (7
// ms) are whole numbers.
constexpr int rate = 48000;

// Renders `ms` milliseconds in steps of `chunk` frames, as a host would.
std::vector<std::int16_t> renderMs(SpeakerModel& speaker, int ms, std::size_t chunk = 48) {
    std::vector<std::int16_t> out(static_cast<std::size_t>(ms) * rate / 1000);
    // The last step is cut to what is left: 480000 frames in steps of 4801 end with one of 4701.
    // With 0 ms nothing is rendered and the result is empty.
    for (std::size_t at = 0; at < out.size(); at += chunk)
        speaker.render(out.data() + at, std::min(chunk, out.size() - at), rate);
    return out;
}

// Counts whole periods between the first and the last rise, so the partial waves at either end do
// not bend the result. Fewer than two rises hold no full period and give 0, which also avoids
// dividing by zero.
double risingCrossingsPerSecond(const std::vector<std::int16_t>& s, std::size_t from, std::size_t to) {
    int rises = 0;
    std::size_t first = 0, last = 0;
    for (std::size_t i = from + 1; i < to; ++i) {
        if (s[i - 1] <= 0 && s[i] > 0) {
            if (rises == 0) first = i;
            last = i;
            ++rises;
        }
    }
    return rises < 2 ? 0 : (rises - 1) * double(rate) / double(last - first);
}

bool allZero(const std::vector<std::int16_t>& s, std::size_t from, std::size_t to) {
    return std::all_of(s.begin() + long(from), s.begin() + long(to), [](std::int16_t v) { return v == 0; });
}

TEST(SpeakerModel, PlaysTheDivisorsPitchWhileBothBitsAreSet) {
    struct Case {
        std::uint16_t divisor;
        double frequencyHz;
    };
    // Divisor 60 is the hard case: 19886 Hz has only about 2.4 frames to a period, yet it must
    // keep its pitch and reach full amplitude both ways.
    const Case cases[] = {{854, 1193180.0 / 854}, {479, 1193180.0 / 479}, {2875, 1193180.0 / 2875},
                          {1521, 1193180.0 / 1521}, {60, 1193180.0 / 60}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.divisor);
        SpeakerModel speaker;
        speaker.writeChannel2Divisor(c.divisor);
        speaker.writePort61(3);
        auto s = renderMs(speaker, 500);
        EXPECT_NEAR(risingCrossingsPerSecond(s, 0, s.size()), c.frequencyHz, c.frequencyHz * 0.002);
        auto [lo, hi] = std::minmax_element(s.begin(), s.end());
        EXPECT_EQ(*hi, SpeakerModel::amplitude);
        EXPECT_EQ(*lo, -SpeakerModel::amplitude);
    }
}

TEST(SpeakerModel, OneBitAloneIsSilent) {
    // 0xFC sets every bit but the two that matter, so the other bits of the port must not switch
    // the sound on.
    for (std::uint8_t bits : {0, 1, 2, 0xFC}) {
        SCOPED_TRACE(int(bits));
        SpeakerModel speaker;
        speaker.writeChannel2Divisor(854);
        speaker.writePort61(bits);
        auto s = renderMs(speaker, 20);
        EXPECT_TRUE(allZero(s, 0, s.size()));
    }
}

TEST(SpeakerModel, ToneAboveHearingIsOnlyTheSwitchOnPop) {
    // Divisor 18 (66 kHz) is how the player plays a silence.
    SpeakerModel speaker;
    speaker.writeChannel2Divisor(18);
    speaker.writePort61(3);
    auto s = renderMs(speaker, 50);
    // The pop's length in frames. Sound must fill exactly this many frames from the switch-on and
    // stop at the next one, without swinging below zero.
    const std::size_t pop = rate * SpeakerModel::popMicroseconds / 1000000;
    EXPECT_TRUE(std::all_of(s.begin(), s.begin() + long(pop), [](auto v) { return v == SpeakerModel::amplitude; }));
    EXPECT_TRUE(allZero(s, pop, s.size()));
}

TEST(SpeakerModel, OnAndOffBetweenRendersLeaveAPop) {
    struct Case {
        const char* name;
        std::uint16_t divisor;
        bool tone;  // a pitch short enough to show inside the pop
    };
    const Case cases[] = {{"power-on count (18 Hz)", 0, false}, {"silence divisor", 18, false}, {"F", 854, true}};
    const std::size_t pop = rate * SpeakerModel::popMicroseconds / 1000000;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SpeakerModel speaker;
        speaker.writeChannel2Divisor(c.divisor);
        renderMs(speaker, 5);
        // 255 sets both low bits and 252 clears them with no render between, so the speaker is on
        // for no time at all. The model has to remember the switch-on, or the next render would be
        // silent.
        speaker.writePort61(255);
        speaker.writePort61(252);
        speaker.writePort61(0);
        auto s = renderMs(speaker, 10);
        EXPECT_EQ(s[0], SpeakerModel::amplitude);
        // Only a pitch whose half period fits in the pop goes negative: divisor 854 turns after
        // about 17 frames, while a count of 0, which the timer takes as 65536, needs over 1300.
        bool swings = std::any_of(s.begin(), s.begin() + long(pop), [](auto v) { return v < 0; });
        EXPECT_EQ(swings, c.tone);
        EXPECT_TRUE(allZero(s, pop, s.size()));
    }
}

TEST(SpeakerModel, ProgramWritesLandAtTheStartOfTheNextRender) {
    SpeakerModel speaker;
    speaker.recordEvents(16);
    renderMs(speaker, 3);
    speaker.writeChannel2Divisor(854);
    speaker.writePort61(3);
    // Reads give the new values at once, before any frame is rendered with them.
    EXPECT_EQ(speaker.readPort61(), 3);
    EXPECT_EQ(speaker.channel2Divisor(), 854);
    std::vector<std::int16_t> s(48);
    speaker.render(s.data(), s.size(), rate);
    EXPECT_EQ(s[0], SpeakerModel::amplitude);
    auto events = speaker.events();
    ASSERT_EQ(events.size(), 2u);
    // The last two fields are the frame, 144 after 3 ms, and the player ticks run so far, 0 as no
    // tick is set.
    EXPECT_EQ(events[0], (SpeakerEvent{SpeakerEventKind::divisor, 854, 144, 0}));
    EXPECT_EQ(events[1], (SpeakerEvent{SpeakerEventKind::port61, 3, 144, 0}));
}

TEST(SpeakerModel, DivisorTakesBothBytesLowFirst) {
    SpeakerModel speaker;
    speaker.writeTimerControl(0xB6);
    speaker.writeChannel2(0x56);
    EXPECT_EQ(speaker.channel2Divisor(), 0);  // half a count changes nothing
    speaker.writeChannel2(0x03);
    EXPECT_EQ(speaker.channel2Divisor(), 0x0356);
    // A lone low byte, left waiting on purpose. Were it not dropped by the control word, 0x34
    // would be taken as the high byte and the count would become 0x3412.
    speaker.writeChannel2(0x12);
    speaker.writeTimerControl(0xB6);  // a control word restarts the byte order
    speaker.writeChannel2(0x34);
    speaker.writeChannel2(0x00);
    EXPECT_EQ(speaker.channel2Divisor(), 0x0034);
}

TEST(SpeakerModel, TickRateIsExactWhateverTheBufferSize) {
    // 10 s hold 10 * 1193182 / 2048 = 5826.08 ticks.
    for (std::size_t chunk : {std::size_t{48}, std::size_t{512}, std::size_t{1}, std::size_t{4801}}) {
        SCOPED_TRACE(chunk);
        SpeakerModel speaker;
        int calls = 0;
        speaker.setPlayerTick([&] { ++calls; });
        renderMs(speaker, 10000, chunk);
        // A tick lasts about 82.39 frames and the fraction must carry over between renders: a
        // period rounded to 82 frames would give 5853 calls, one of 83 only 5783.
        EXPECT_EQ(calls, 5826);
        EXPECT_EQ(speaker.playerTicks(), 5826u);
    }
}

TEST(SpeakerModel, FirstTickComesOnePeriodAfterItIsSetAndTickWritesLandThere) {
    SpeakerModel speaker;
    speaker.recordEvents(16);
    renderMs(speaker, 7);
    speaker.setPlayerTick([&] {
        speaker.writeChannel2Divisor(854);
        speaker.writePort61(3);
        speaker.setPlayerTick({});  // a tick may stop itself
    });
    auto s = renderMs(speaker, 10);
    // 2048 / 1193182 s = 82.4 frames: the tick runs at the 83rd frame.
    EXPECT_TRUE(allZero(s, 0, 83));
    EXPECT_NE(s[83], 0);
    auto events = speaker.events();
    ASSERT_EQ(events.size(), 4u);
    // Stamped inside the render at frame 419, not at its start, and with tick count 1: a tick is
    // counted before its callback runs.
    EXPECT_EQ(events[1], (SpeakerEvent{SpeakerEventKind::divisor, 854, 336 + 83, 1}));
    EXPECT_EQ(events[2], (SpeakerEvent{SpeakerEventKind::port61, 3, 336 + 83, 1}));
    EXPECT_EQ(events[3].kind, SpeakerEventKind::playerTimer);
    EXPECT_EQ(events[3].value, 0u);
    EXPECT_FALSE(speaker.playerTickActive());
    EXPECT_EQ(speaker.playerTicks(), 1u);
}

TEST(SpeakerModel, BellSoundsBesideTheSpeakerWithoutTouchingIt) {
    SpeakerModel speaker;
    speaker.writeChannel2Divisor(18);
    speaker.bell();  // returns at once: nothing has been rendered yet
    auto s = renderMs(speaker, 400);
    const std::size_t bellFrames = rate * SpeakerModel::bellMs / 1000;
    EXPECT_NEAR(risingCrossingsPerSecond(s, 0, bellFrames), 1193180.0 / SpeakerModel::bellDivisor, 2);
    EXPECT_TRUE(allZero(s, bellFrames, s.size()));
    EXPECT_EQ(speaker.channel2Divisor(), 18);
    EXPECT_EQ(speaker.readPort61(), 0);
}

// The tones in `s`: runs of sound parted by at least `quietMs` of silence.
int toneBursts(const std::vector<std::int16_t>& s, int quietMs = 20) {
    const std::size_t quietFrames = static_cast<std::size_t>(quietMs) * rate / 1000;
    int bursts = 0;
    // Starts as if a long silence had gone before, so a tone at the very first frame counts as a
    // burst. Zeros inside a tone do not split it unless they last quietFrames.
    std::size_t silentRun = quietFrames;
    for (std::int16_t v : s) {
        if (v == 0) {
            ++silentRun;
            continue;
        }
        if (silentRun >= quietFrames) ++bursts;
        silentRun = 0;
    }
    return bursts;
}

// Three refused keys close together are three bells, each whole, never one long tone.
TEST(SpeakerModel, BellsCloseTogetherAreEachHeard) {
    // With a gap of 0 all bells are asked for at the same instant and must be played in turn. Of
    // 20 at once, those beyond maxBellsWaiting are dropped.
    const struct {
        int bells;
        int gapMs;  // rendered between two bells
        int heard;
    } cases[] = {{1, 0, 1}, {3, 0, 3}, {3, 100, 3}, {2, 240, 2}, {20, 0, SpeakerModel::maxBellsWaiting}};
    const std::size_t bellFrames = rate * SpeakerModel::bellMs / 1000;
    for (const auto& c : cases) {
        SpeakerModel speaker;
        std::vector<std::int16_t> s;
        for (int i = 0; i < c.bells; ++i) {
            speaker.bell();
            const auto part = renderMs(speaker, c.gapMs);
            s.insert(s.end(), part.begin(), part.end());
        }
        // Has to be long enough for all waiting bells and the silences between them; a longer bell
        // or a larger maxBellsWaiting may need more than 2500 ms.
        const auto rest = renderMs(speaker, 2500);
        s.insert(s.end(), rest.begin(), rest.end());
        EXPECT_EQ(toneBursts(s), c.heard) << c.bells << " bells " << c.gapMs << " ms apart";
        std::size_t sounding = 0;
        for (std::int16_t v : s) sounding += v != 0;
        EXPECT_NEAR(double(sounding), double(c.heard * bellFrames), c.heard * bellFrames * 0.02) << c.bells;
        // Bells mixed on top of each other would go over this level.
        EXPECT_LE(*std::max_element(s.begin(), s.end()), SpeakerModel::amplitude);
    }
}

TEST(SpeakerModel, MutedIsSilentButKeepsTime) {
    SpeakerModel speaker;
    speaker.setMuted(true);
    int calls = 0;
    speaker.setPlayerTick([&] { ++calls; });
    speaker.writeChannel2Divisor(854);
    speaker.writePort61(3);
    speaker.bell();
    auto s = renderMs(speaker, 1000);
    EXPECT_TRUE(allZero(s, 0, s.size()));
    // 1193182 / 2048 = 582.6 ticks in a second, of which 582 are complete: muting must not stop
    // the player's clock.
    EXPECT_EQ(calls, 582);
    speaker.setMuted(false);
    s = renderMs(speaker, 10);
    EXPECT_FALSE(allZero(s, 0, s.size()));
}

TEST(SpeakerModel, NullBufferRendersTimeOnly) {
    SpeakerModel speaker;
    int calls = 0;
    speaker.setPlayerTick([&] { ++calls; });
    // Without a buffer the frames still count and ticks still run: 94 * 512 = 48128 frames hold
    // 584 whole ticks.
    for (int i = 0; i < 94; ++i) speaker.render(nullptr, 512, rate);  // about 1 s
    EXPECT_EQ(speaker.framesRendered(), 94u * 512);
    EXPECT_EQ(calls, int(94 * 512 * 1193182.0 / 2048 / rate));
}

TEST(SpeakerModel, EventLogKeepsOnlyTheNewest) {
    SpeakerModel speaker;
    EXPECT_TRUE(speaker.events().empty());
    speaker.writePort61(1);  // before recording: not kept
    speaker.recordEvents(8);
    for (int v = 0; v < 20; ++v) speaker.writePort61(static_cast<std::uint8_t>(v));
    auto events = speaker.events();
    ASSERT_EQ(events.size(), 8u);
    // Oldest first: of the values 0 to 19 the last eight, 12 to 19, remain.
    for (std::size_t i = 0; i < events.size(); ++i) EXPECT_EQ(events[i].value, 12 + i);
}

}  // namespace
}  // namespace skv
