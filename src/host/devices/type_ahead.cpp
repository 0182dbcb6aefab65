#include "host/devices/type_ahead.h"

#include <cctype>
#include <cstdint>

#include "host/devices/cp865.h"

namespace skv {

void TypeAhead::keyDown(KeyDownMeaning meaning, bool repeat) {
    otherEvent();
    if (meaning.key) meaning.key->repeat = repeat;
    textRepeat_ = repeat;
    if (meaning.textMayWin) {
        lastKeyDown_ = std::move(meaning);
        return;
    }
    if (meaning.key) push(*meaning.key);
    if (meaning.swallowText) lastKeyDown_ = std::move(meaning);
}

void TypeAhead::textInput(std::string_view utf8) {
    if (lastKeyDown_) {
        const KeyDownMeaning meaning = std::move(*lastKeyDown_);
        lastKeyDown_.reset();
        if (meaning.swallowText) return;
        // Right Alt that typed the key's own character was an Alt key after all.
        const bool ownCharacter =
            utf8.size() == 1 &&
            std::tolower(static_cast<unsigned char>(utf8[0])) == static_cast<unsigned char>(meaning.ownCharacter);
        if (meaning.textMayWin && ownCharacter) {
            push(*meaning.key);
            return;
        }
    }
    // Control codes only ever come from key downs; characters the code page lacks are lost.
    // The text of a key held down repeats with it.
    for (char byte : utf8ToCp865(utf8))
        if (static_cast<std::uint8_t>(byte) >= 0x20) push(HostKey{std::string(1, byte), false, textRepeat_});
    textRepeat_ = false;
}

void TypeAhead::otherEvent() {
    if (lastKeyDown_ && lastKeyDown_->textMayWin) push(*lastKeyDown_->key);
    lastKeyDown_.reset();
    textRepeat_ = false;
}

std::optional<QueuedKey> TypeAhead::take() {
    if (queue_.empty()) return std::nullopt;
    QueuedKey key = std::move(queue_.front());
    queue_.pop_front();
    return key;
}

void TypeAhead::clear() {
    queue_.clear();
    lastKeyDown_.reset();
    textRepeat_ = false;
}

void TypeAhead::push(HostKey key) { queue_.push_back({std::move(key), std::chrono::steady_clock::now()}); }

}  // namespace skv
