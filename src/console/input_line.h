// The line being typed at a prompt, without a screen: up to 255 bytes, the cursor position
// (0 ... length) and the insert flag. There is one function per editing key; each reports
// where the line changed, so the echo is redrawn from there on, and whether the key was
// refused with the bell.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace skv {

struct EditOutcome {
    std::optional<std::size_t> changedFrom;  // first position whose character changed
    bool refused = false;                    // the key is refused with the bell
};

class InputLine {
public:
    static constexpr std::size_t maxLength = 255;

    const std::string& text() const { return text_; }
    std::size_t length() const { return text_.size(); }
    std::size_t position() const { return position_; }
    bool insertMode() const { return insert_; }

    // Overwrites the character at the position, or inserts before it in insert mode.
    EditOutcome typeChar(std::uint8_t code);
    // Deletes before the position; at position 0 it deletes the first character.
    EditOutcome backspace();
    EditOutcome deleteChar();
    EditOutcome left();
    // At the end of the line this appends a blank.
    EditOutcome right();
    EditOutcome home();
    EditOutcome end();
    // Word moves: words are runs of A-Z, a-z and 0-9. With no word in that direction
    // the position stays where it is.
    EditOutcome wordLeft();
    EditOutcome wordRight();
    EditOutcome deleteToEnd();
    // Empties the line (Esc); the insert flag is kept.
    EditOutcome clear();
    EditOutcome toggleInsert();
    // Blanks, typed as characters, up to the next position that is a multiple of 8.
    EditOutcome tab();

private:
    std::string text_;
    std::size_t position_ = 0;
    bool insert_ = false;
};

}  // namespace skv
