/*
 * Holds the typed line as plain data and applies one editing key per call. The functions share
 * text_, position_ and insert_, and keep position_ within 0 to text_.size() and the text within
 * maxLength, which the unchecked indexing relies on. An empty EditOutcome means the text is
 * unchanged, even if the cursor moved.
 */
#include "console/input_line.h"

namespace skv {

namespace {

bool isWordChar(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

EditOutcome changedAt(std::size_t position) { return EditOutcome{position, false}; }
EditOutcome refusedKey() { return EditOutcome{std::nullopt, true}; }

}  // namespace

EditOutcome InputLine::typeChar(std::uint8_t code) {
    const char c = static_cast<char>(code);
    // At the end there is no character to overwrite, so overwrite mode grows the line too. A full
    // line still accepts overwriting before its end.
    const bool grows = insert_ || position_ == text_.size();
    if (grows && text_.size() >= maxLength) return refusedKey();
    if (grows) text_.insert(position_, 1, c);
    else text_[position_] = c;
    return changedAt(position_++);
}

EditOutcome InputLine::backspace() {
    if (position_ > 0) {
        text_.erase(--position_, 1);
        return changedAt(position_);
    }
    if (text_.empty()) return {};
    text_.erase(0, 1);
    return changedAt(0);
}

EditOutcome InputLine::deleteChar() {
    if (position_ == text_.size()) return {};
    text_.erase(position_, 1);
    return changedAt(position_);
}

EditOutcome InputLine::left() {
    if (position_ > 0) --position_;
    return {};
}

EditOutcome InputLine::right() {
    if (position_ < text_.size()) {
        ++position_;
        return {};
    }
    if (text_.size() >= maxLength) return refusedKey();
    text_ += ' ';
    return changedAt(position_++);
}

EditOutcome InputLine::home() {
    position_ = 0;
    return {};
}

EditOutcome InputLine::end() {
    position_ = text_.size();
    return {};
}

EditOutcome InputLine::wordLeft() {
    std::size_t p = position_;
    while (p > 0 && !isWordChar(text_[p - 1])) --p;
    if (p == 0) return {};
    while (p > 0 && isWordChar(text_[p - 1])) --p;
    position_ = p;
    return {};
}

EditOutcome InputLine::wordRight() {
    std::size_t p = position_;
    while (p < text_.size() && isWordChar(text_[p])) ++p;
    while (p < text_.size() && !isWordChar(text_[p])) ++p;
    // Reaching the end means no later word: in "ab cd" position 0 moves to 3, but 3 stays.
    if (p < text_.size()) position_ = p;
    return {};
}

EditOutcome InputLine::deleteToEnd() {
    if (position_ == text_.size()) return {};
    text_.resize(position_);
    return changedAt(position_);
}

EditOutcome InputLine::clear() {
    position_ = 0;
    if (text_.empty()) return {};
    text_.clear();
    return changedAt(0);
}

EditOutcome InputLine::toggleInsert() {
    insert_ = !insert_;
    return {};
}

EditOutcome InputLine::tab() {
    EditOutcome outcome;
    // Types at least one blank, so 5 goes to 8 and 8 to 16. Blanks typed before a refusal stay: at
    // the end of a 253-byte line two fit, and the outcome carries both changedFrom 253 and
    // refused.
    do {
        EditOutcome blank = typeChar(' ');
        if (blank.refused) {
            outcome.refused = true;
            break;
        }
        if (!outcome.changedFrom) outcome.changedFrom = blank.changedFrom;
    } while (position_ % 8 != 0);
    return outcome;
}

}  // namespace skv
