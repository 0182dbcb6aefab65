// Note strings as far as the program's cues use them, and the arithmetic that turns a
// note into timer divisors and player ticks. Pure: no speaker, no queue.
//   L<n>   note length 1/n of a whole note, n = 1 ... 64
//   N<n>   note n = 1 ... 84 (C of octave 0 is 1), or 0 for a rest
//   A...G  that note of the current octave
// Letters in either case; blanks are skipped; anything else is "Illegal function call".
#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

namespace skv {

enum class Articulation { normal, staccato, legato };

struct NoteState {
    int tempo = 120;  // quarter notes per minute
    int noteLength = 4;
    int octave = 4;
    Articulation articulation = Articulation::normal;
    bool foregroundPlay = true;
};

// The top octave's semitones from C, in hertz; lower octaves halve them.
inline constexpr std::array<int, 12> noteFrequencyTable{4186, 4435, 4699, 4978, 5274, 5588,
                                                       5920, 6272, 6645, 7040, 7459, 7902};

// A silence is played as a tone far above hearing: 1193180 div 65535.
inline constexpr std::uint16_t silenceDivisor = 18;

// One entry of the note queue: a tone or a silence lasting `ticks` player ticks.
struct NoteEntry {
    bool tone = false;
    std::uint16_t divisor = silenceDivisor;
    int ticks = 0;
    friend bool operator==(const NoteEntry&, const NoteEntry&) = default;
};

// Semitone `semitone` (0 = C) of octave 0 ... 6, rounded up when the last bit shifted
// out of the table value is 1.
int noteFrequency(int octave, int semitone);
std::uint16_t toneDivisor(int frequencyHz);
// A part of p (in the player's old time unit) lasts p + p div 2 ticks.
int partTicks(int part);

// The queue entries of one note (a tone, or a rest when frequencyHz is 0).
std::vector<NoteEntry> noteEntries(const NoteState& state, int frequencyHz);

struct ParsedNotes {
    std::vector<NoteEntry> entries;
    NoteState state;  // the state after the string
};

// Parses the whole string before anything is played, so a bad one plays nothing.
// Throws RunTimeError (illegal function call).
ParsedNotes parseNoteString(std::string_view text, const NoteState& state);

}  // namespace skv
