// The note player's first-in first-out queue: at most 38 tones and silences.
#pragma once

#include <array>
#include <cstddef>

#include "console/note_string.h"

namespace skv {

class NoteQueue {
public:
    static constexpr std::size_t capacity = 38;

    bool empty() const { return size_ == 0; }
    bool full() const { return size_ == capacity; }
    std::size_t size() const { return size_; }
    // Tones waiting to sound; silences are not counted.
    int tonesWaiting() const;

    // False, changing nothing, when full.
    bool push(const NoteEntry& entry);
    // The oldest entry; the queue must not be empty.
    NoteEntry pop();
    void clear() { head_ = size_ = 0; }

private:
    std::array<NoteEntry, capacity> entries_{};
    std::size_t head_ = 0;
    std::size_t size_ = 0;
};

}  // namespace skv
