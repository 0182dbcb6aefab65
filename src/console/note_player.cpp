/*
 * Feeds queued notes to the speaker's channel 2, one entry at a time. Callers append, query and
 * stop from outside while tick drains the queue, so the public methods hold the speaker's mutex
 * over the queue and the flags they share with it.
 */
#include "console/note_player.h"

#include <mutex>

namespace skv {

namespace {
using Lock = std::lock_guard<std::recursive_mutex>;
constexpr std::uint8_t channel2SquareWave = 0xB6;  // channel 2, low then high byte, mode 3
}  // namespace

bool NotePlayer::tryAppend(const NoteEntry& entry) {
    Lock lock(speaker_.mutex());
    if (!queue_.push(entry)) return false;
    // The entry is already queued, so the first tick cannot find the queue empty and finish at
    // once.
    if (!playing_) start();
    return true;
}

bool NotePlayer::busy() const {
    Lock lock(speaker_.mutex());
    if (!playing_) return false;
    if (!begun_) return true;  // started, its first tick still to come
    int tones = queue_.tonesWaiting();
    // One tone waiting with 2 ticks left gives 3, busy; with 1 tick left it gives 1, not busy.
    if ((tones | ticksLeft_) >= 2) return true;
    return tones == 0 && !queue_.empty();
}

bool NotePlayer::playing() const {
    Lock lock(speaker_.mutex());
    return playing_;
}

void NotePlayer::stop() {
    Lock lock(speaker_.mutex());
    queue_.clear();
    if (playing_) finish();
}

void NotePlayer::start() {
    playing_ = true;
    begun_ = false;
    ticksLeft_ = 0;
    speaker_.setPlayerTick([this] { tick(); });
    speaker_.writeTimerControl(channel2SquareWave);
    speaker_.writePort61(speaker_.readPort61() | 3);
}

void NotePlayer::tick() {
    if (ticksLeft_ > 0) --ticksLeft_;
    if (ticksLeft_ > 0) return;
    if (queue_.empty()) {
        finish();
        return;
    }
    NoteEntry entry = queue_.pop();
    begun_ = true;
    ticksLeft_ = entry.ticks;
    speaker_.writeChannel2Divisor(entry.divisor);
}

void NotePlayer::finish() {
    // The handler captures this, so it must be removed before the player is destroyed.
    speaker_.setPlayerTick({});
    speaker_.writePort61(speaker_.readPort61() & ~3);
    playing_ = false;
    begun_ = false;
    ticksLeft_ = 0;
}

}  // namespace skv
