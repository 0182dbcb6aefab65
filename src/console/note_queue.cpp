/*
 * Keeps the entries in a ring, so neither push nor pop moves the others.
 */
#include "console/note_queue.h"

namespace skv {

int NoteQueue::tonesWaiting() const {
    int tones = 0;
    for (std::size_t i = 0; i < size_; ++i) tones += entries_[(head_ + i) % capacity].tone ? 1 : 0;
    return tones;
}

bool NoteQueue::push(const NoteEntry& entry) {
    if (full()) return false;
    // With head_ 36 and size_ 4 the slot is 40 % 38 = 2.
    entries_[(head_ + size_) % capacity] = entry;
    ++size_;
    return true;
}

NoteEntry NoteQueue::pop() {
    NoteEntry entry = entries_[head_];
    head_ = (head_ + 1) % capacity;
    --size_;
    return entry;
}

}  // namespace skv
