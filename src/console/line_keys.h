// What a key means to the line editor, and the model's side of it. Keys that only the
// editor's caller can carry out (Enter, the break, the function-key line, the bell) are
// reported here and left to it.
#pragma once

#include <cstdint>

#include "console/input_line.h"
#include "host/host.h"

namespace skv {

enum class LineAction {
    character,  // written or inserted: printable codes and the control codes not listed below
    enter,
    backspace,
    deleteChar,
    left,
    right,
    home,
    end,
    wordLeft,
    wordRight,
    deleteToEnd,
    clear,
    toggleInsert,
    tab,
    breakInput,     // Ctrl-C, Ctrl-Break
    toggleKeyLine,  // Ctrl-T
    nothing,        // Ctrl-J, F1 ... F12
    bell,           // keys without a meaning here
};

struct LineKey {
    LineAction action = LineAction::nothing;
    std::uint8_t code = 0;  // the character, for LineAction::character
};

LineKey decodeLineKey(const HostKey& key);

// Carries out the editing actions; the others change nothing here (bell is refused).
EditOutcome applyLineKey(InputLine& line, LineKey key);

}  // namespace skv
