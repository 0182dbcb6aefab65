// The prompted line input: the prompt and "? ", a line typed and edited at the text cursor
// with the editing keys of a BASIC screen editor, and its conversion to the value asked
// for. A line that does not convert is answered with "Redo from start" (after "Overflow"
// when the value is too large) and asked for again, so callers only ever get a valid value.
//
// Ctrl-C and Ctrl-Break end the program with the break ending. Redirected input supplies
// the keys in the same way; once it has none left, the input fails with "Input past end
// of file". A byte 13 ends the line; the line feed of a CRLF file is Ctrl-J and does nothing.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "console/basic_numbers.h"
#include "console/console.h"
#include "console/input_conversion.h"
#include "console/sound.h"
#include "host/host.h"

namespace skv {

class LineInput {
public:
    LineInput(Console& console, Host& host, Sound& sound);

    // The value already stored to the kind: a whole number in -32768 ... 32767, or a
    // float's value.
    double inputNumber(std::string_view prompt, NumberKind kind);
    Single inputSingle(std::string_view prompt) {
        return static_cast<Single>(inputNumber(prompt, NumberKind::single));
    }
    std::int16_t inputInt16(std::string_view prompt) {
        return static_cast<std::int16_t>(inputNumber(prompt, NumberKind::int16));
    }

    std::string inputText(std::string_view prompt);

    // The last line as typed, before conversion.
    const std::string& lastLine() const { return lastLine_; }

private:
    // The prompt, then one edited line up to Enter; the cursor ends on the next row.
    std::string readLine(std::string_view prompt);
    void refuseLine(ConversionStatus status);

    Console& console_;
    Host& host_;
    Sound& sound_;
    std::string lastLine_;
};

}  // namespace skv
