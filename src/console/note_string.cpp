/*
 * Parses a note string into tones and silences with their divisors and tick counts.
 * parseNoteString reads commands through Reader, changes its own copy of the state, and passes
 * each note's frequency to noteEntries, which splits the note's length by articulation. All
 * arithmetic is in whole numbers, and its truncation decides the exact lengths.
 */
#include "console/note_string.h"

#include "console/runtime_error.h"

namespace skv {

namespace {

constexpr int topOctave = 6;
// Semitones from C of the letters A ... G: A and B lie above G in the same octave.
constexpr std::array<int, 7> letterSemitone{9, 11, 0, 2, 4, 5, 7};

[[noreturn]] void illegal() { raiseError(ErrorCode::illegalFunctionCall); }

char upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

class Reader {
public:
    explicit Reader(std::string_view text) : text_(text) {}

    void skipBlanks() {
        while (at_ < text_.size() && text_[at_] == ' ') ++at_;
    }
    bool done() {
        skipBlanks();
        return at_ >= text_.size();
    }
    // Call only after done() has returned false: it skips the blanks and proves that a character
    // is left.
    char next() { return upper(text_[at_++]); }

    // The number after L or N: digits, blanks before them allowed; in lo ... hi.
    int number(int lo, int hi) {
        skipBlanks();
        // A letter without its number is an error; there is no default value.
        if (at_ >= text_.size() || !isDigit(text_[at_])) illegal();
        int value = 0;
        while (at_ < text_.size() && isDigit(text_[at_])) {
            value = value * 10 + (text_[at_++] - '0');
            if (value > hi) illegal();  // also keeps a long digit run from overflowing
        }
        if (value < lo) illegal();
        return value;
    }

private:
    static bool isDigit(char c) { return c >= '0' && c <= '9'; }
    std::string_view text_;
    std::size_t at_ = 0;
};

}  // namespace

// C of octave 4: 4186 >> 2 is 1046, the last bit shifted out is 1, so the result is 1047.
int noteFrequency(int octave, int semitone) {
    int value = noteFrequencyTable[static_cast<std::size_t>(semitone)];
    int shift = topOctave - octave;
    // Octave 6 must return here, as the rounding below would shift by -1.
    if (shift == 0) return value;
    return (value >> shift) + ((value >> (shift - 1)) & 1);
}

// Truncates: 1047 Hz gives 1139. The frequency must not be 0; noteEntries handles rests before any
// tone is added.
std::uint16_t toneDivisor(int frequencyHz) { return static_cast<std::uint16_t>(1193180 / frequencyHz); }

int partTicks(int part) { return part + part / 2; }

std::vector<NoteEntry> noteEntries(const NoteState& state, int frequencyHz) {
    // Tempo 120 and length 4 give d = 200; normal articulation then makes a tone of 175 (262
    // ticks) and a silence of 25 (37 ticks).
    const int d = 96000 / (state.tempo * state.noteLength);
    std::vector<NoteEntry> entries;
    auto add = [&](bool tone, int part) {
        // A part that rounds to nothing is not queued.
        if (part == 0) return;
        entries.push_back({tone, tone ? toneDivisor(frequencyHz) : silenceDivisor, partTicks(part)});
    };
    if (frequencyHz == 0) {
        add(false, d);
        return entries;
    }
    switch (state.articulation) {
        case Articulation::normal:
            add(true, d * 7 / 8);
            add(false, d / 8);
            break;
        case Articulation::staccato:
            add(true, d * 3 / 4);
            add(false, d / 4);
            break;
        case Articulation::legato:
            add(true, d);
            break;
    }
    return entries;
}

ParsedNotes parseNoteString(std::string_view text, const NoteState& state) {
    ParsedNotes parsed{{}, state};
    NoteState& s = parsed.state;
    Reader in(text);
    // Reads s at the time of the call, so an L affects only the notes after it.
    auto play = [&](int frequencyHz) {
        auto entries = noteEntries(s, frequencyHz);
        parsed.entries.insert(parsed.entries.end(), entries.begin(), entries.end());
    };
    while (!in.done()) {
        char c = in.next();
        if (c == 'L') {
            s.noteLength = in.number(1, 64);
        } else if (c == 'N') {
            int n = in.number(0, 84);
            // N58 gives 57, which is octave 4, semitone 9: 1760 Hz.
            play(n == 0 ? 0 : noteFrequency((n - 1) / 12, (n - 1) % 12));
        } else if (c >= 'A' && c <= 'G') {
            play(noteFrequency(s.octave, letterSemitone[static_cast<std::size_t>(c - 'A')]));
        } else {
            illegal();
        }
    }
    return parsed;
}

}  // namespace skv
