/*
 * Keeps the latest events in a ring that grows to its capacity, then overwrites the oldest.
 */
#include "host/devices/speaker_event_log.h"

#include <algorithm>

namespace skv {

// At least 1, since record() takes a remainder by it.
SpeakerEventLog::SpeakerEventLog(std::size_t capacity) : capacity_(std::max<std::size_t>(capacity, 1)) {
    ring_.reserve(capacity_);
}

void SpeakerEventLog::record(const SpeakerEvent& event) {
    if (ring_.size() < capacity_) {
        ring_.push_back(event);
        return;
    }
    ring_[next_] = event;
    next_ = (next_ + 1) % capacity_;
    ++dropped_;
}

std::vector<SpeakerEvent> SpeakerEventLog::events() const {
    // With capacity 3, events A to D leave D B C and next_ 1, read as B C D.
    std::vector<SpeakerEvent> out(ring_.begin() + static_cast<std::ptrdiff_t>(next_), ring_.end());
    out.insert(out.end(), ring_.begin(), ring_.begin() + static_cast<std::ptrdiff_t>(next_));
    return out;
}

}  // namespace skv
