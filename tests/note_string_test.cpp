/*
 * Checks how a note string becomes queue entries: the pitch of each tone as a divisor, the ticks
 * of each tone and silence, and the note state handed on to the next string. Most tests parse a
 * text from a default NoteState and compare the entries; those on lengths call noteEntries
 * directly, so that tempo and articulation can be set without any text.
 */
#include "console/note_string.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/runtime_error.h"

namespace skv {
namespace {

struct ToneFigure {
    int frequencyHz;
    std::uint16_t divisor;
};

struct CueCase {
    const char* text;
    std::vector<ToneFigure> tones;
};

// The cues the program plays, with the frequencies and divisors worked out by hand.
const CueCase cueCases[] = {
    {"l23 n54", {{1397, 854}}},
    {"l23 n64", {{2489, 479}}},
    {"l23 n33 n44", {{415, 2875}, {784, 1521}}},
    {"l23 abcdefg",
     {{1760, 677}, {1976, 603}, {1047, 1139}, {1175, 1015}, {1319, 904}, {1397, 854}, {1568, 760}}},
};

TEST(NoteString, CuesGiveTheirTonesEachFollowedByItsSilence) {
    for (const CueCase& cue : cueCases) {
        SCOPED_TRACE(cue.text);
        ParsedNotes parsed = parseNoteString(cue.text, NoteState{});
        std::vector<NoteEntry> expected;
        for (const ToneFigure& tone : cue.tones) {
            // Checks the hand-worked divisor by itself first, so a wrong toneDivisor shows up
            // apart from a parsing mistake.
            EXPECT_EQ(toneDivisor(tone.frequencyHz), tone.divisor);
            // L23 at tempo 120: d = 34, tone 29 -> 43 ticks, silence 4 -> 6 ticks.
            expected.push_back({true, tone.divisor, 43});
            expected.push_back({false, silenceDivisor, 6});
        }
        EXPECT_EQ(parsed.entries, expected);
        EXPECT_EQ(parsed.state.noteLength, 23);
    }
}

// The semitone table holds octave 6, and each octave below it shifts the value right by one more
// bit. Only the last bit shifted out decides the rounding, and it is worth one half: 4186 / 32
// leaves 26, whose top bit (16) is set, so 130 becomes 131; 7902 / 64 leaves 30, below 32, so 123
// stays.
TEST(NoteString, FrequencyShiftRoundsUpWhenTheLastBitOutIsOne) {
    struct Case {
        int octave, semitone, frequencyHz;
    };
    const Case cases[] = {
        {6, 11, 7902},  // the table unchanged
        {4, 11, 1976},  // 7902 / 4 = 1975.5: rounded up
        {4, 9, 1760},   // 7040 / 4 exactly
        {5, 3, 2489},   // 4978 / 2 exactly
        {2, 8, 415},    // 6645 / 16 = 415.3
        {0, 0, 65},     // 4186 / 64 = 65.4
        {0, 11, 123},   // 7902 / 64 = 123.47: the last bit out is 0
        {3, 1, 554},    // 4435 / 8 = 554.375: 0 again
        {1, 10, 233},   // 7459 / 32 = 233.09
        {0, 1, 69},     // 4435 / 64 = 69.3
        {1, 0, 131},    // 4186 / 32 = 130.8: up
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "octave " << c.octave << " semitone " << c.semitone);
        EXPECT_EQ(noteFrequency(c.octave, c.semitone), c.frequencyHz);
    }
}

// Note n is semitone (n - 1) mod 12 of octave (n - 1) div 12: n49 gives 48, which is semitone 0 of
// octave 4. N0 is a rest and has no place in this count.
TEST(NoteString, NoteNumbersCountSemitonesFromTheLowestC) {
    struct Case {
        const char* text;
        std::uint16_t divisor;
    };
    const Case cases[] = {
        {"n1", toneDivisor(65)},    // C of octave 0
        {"n12", toneDivisor(123)},  // B of octave 0
        {"n13", toneDivisor(131)},  // C of octave 1
        {"n84", toneDivisor(7902)}, // B of octave 6
        {"n49", toneDivisor(1047)}, // C of the default octave 4, as the letter C gives it
        {"c", toneDivisor(1047)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ParsedNotes parsed = parseNoteString(c.text, NoteState{});
        ASSERT_FALSE(parsed.entries.empty());
        EXPECT_TRUE(parsed.entries[0].tone);
        EXPECT_EQ(parsed.entries[0].divisor, c.divisor);
    }
}

// The whole note part is d = 96000 div (tempo * length), so L4 at tempo 120 gives 200. Normal
// notes sound for 7/8 of d and staccato ones for 3/4, legato ones for the whole. Each part then
// becomes ticks at one and a half times its value, cut to a whole number: 175 gives 262 and 25
// gives 37.
TEST(NoteString, LengthsFollowTempoLengthAndArticulation) {
    struct Case {
        int noteLength;
        Articulation articulation;
        std::vector<int> toneAndSilenceTicks;
    };
    const Case cases[] = {
        {23, Articulation::normal, {43, 6}},
        {4, Articulation::normal, {262, 37}},    // d = 200: 175 and 25
        {64, Articulation::normal, {15, 1}},     // d = 12: 10 and 1
        {1, Articulation::normal, {1050, 150}},  // d = 800: 700 and 100
        {4, Articulation::staccato, {225, 75}},  // 150 and 50
        {4, Articulation::legato, {300}},        // 200, no silence
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "L" << c.noteLength);
        NoteState state;
        state.noteLength = c.noteLength;
        state.articulation = c.articulation;
        std::vector<int> ticks;
        for (const NoteEntry& e : noteEntries(state, 1397)) ticks.push_back(e.ticks);
        EXPECT_EQ(ticks, c.toneAndSilenceTicks);
    }
}

TEST(NoteString, SilencesThatRoundToNothingAreNotQueued) {
    // d div 8 is 0 once d < 8: a tempo the cues never use, but the rule is the same.
    NoteState state;
    state.tempo = 255;
    state.noteLength = 64;  // d = 96000 div 16320 = 5
    std::vector<NoteEntry> entries = noteEntries(state, 1397);
    ASSERT_EQ(entries.size(), 1u);
    // The tone part is 35 div 8 = 4; the silence part, 5 div 8, is 0 and leaves no entry.
    EXPECT_EQ(entries[0].ticks, partTicks(5 * 7 / 8));
}

// A rest is not split as a note is: the parts 29 and 4 would come to 43 + 6 = 49 ticks, two short
// of the 51 for the undivided 34.
TEST(NoteString, RestIsOneSilenceOfTheWholeNote) {
    ParsedNotes parsed = parseNoteString("l23 n0", NoteState{});
    EXPECT_EQ(parsed.entries, (std::vector<NoteEntry>{{false, silenceDivisor, 51}}));  // 34 + 17
}

TEST(NoteString, LettersAnyCaseAndBlanksAnywhere) {
    ParsedNotes lower = parseNoteString("l23 abcdefg", NoteState{});
    EXPECT_EQ(parseNoteString("L23ABCDEFG", NoteState{}).entries, lower.entries);
    EXPECT_EQ(parseNoteString("  l 23  a b c d e f g  ", NoteState{}).entries, lower.entries);
    EXPECT_TRUE(parseNoteString("", NoteState{}).entries.empty());
    EXPECT_TRUE(parseNoteString("   ", NoteState{}).entries.empty());
}

// The parser keeps nothing between calls: a length reaches the next string only because the caller
// passes the returned state on.
TEST(NoteString, LengthStaysForTheRestOfTheStringAndAfter) {
    ParsedNotes first = parseNoteString("l23", NoteState{});
    EXPECT_TRUE(first.entries.empty());
    ParsedNotes second = parseNoteString("n54", first.state);
    EXPECT_EQ(second.entries[0].ticks, 43);
    ParsedNotes mixed = parseNoteString("l4 c l23 c", NoteState{});
    ASSERT_EQ(mixed.entries.size(), 4u);
    EXPECT_EQ(mixed.entries[0].ticks, 262);
    // Each note queues a tone and then its silence, so the second tone is entry 2.
    EXPECT_EQ(mixed.entries[2].ticks, 43);
}

// One bad item rejects the string even after good notes, as in "l23 n54 q". A tab does not count
// as a blank, and a number too long for an integer must end in the same error.
TEST(NoteString, AnythingElseIsAnIllegalFunctionCall) {
    const char* bad[] = {
        "n85",     "q",    "l0",   "l65", "l",    "n",     "n 1x", "a#",  "c4",
        "h",       "o4",   "t120", "l23 n54 q", "n-1", "l23\tn54", "n99999999999999999999",
        "l23,n54", "n54.",
    };
    for (const char* text : bad) {
        SCOPED_TRACE(text);
        try {
            parseNoteString(text, NoteState{});
            ADD_FAILURE() << "accepted";
        } catch (const RunTimeError& e) {
            EXPECT_EQ(e.code, ErrorCode::illegalFunctionCall);
        }
    }
}

// Leading zeros do not count towards a limit: n00054 is note 54 and l023 is length 23.
TEST(NoteString, LimitsAreInRange) {
    EXPECT_NO_THROW(parseNoteString("l1 l64 n0 n84 n00054 l023", NoteState{}));
}

}  // namespace
}  // namespace skv
