#include "host/devices/pass_pacer.h"

#include <algorithm>

namespace skv {

namespace {

using Clock = PassPacer::Clock;

// Waits shorter than this are not worth a trip through the event wait.
constexpr auto waitTolerance = std::chrono::microseconds(200);
constexpr auto slotLength = std::chrono::milliseconds(1);
// Behind by more than this (a stalled or suspended machine) the slots start afresh
// rather than running the missed passes back to back.
constexpr auto longestCatchUp = std::chrono::milliseconds(100);
// The note player moves on only when the audio thread renders: about every 11 ms.
constexpr auto soundPollPeriod = std::chrono::milliseconds(5);

}  // namespace

PassPacer::PassPacer(Window& window) : window_(window), slotStart_(Clock::now()), nextFrame_(slotStart_) {}

void PassPacer::frameShown() {
    nextFrame_ = Clock::now() + window_.frameLength();
    shownOnce_ = true;
    keyTakenSinceShown_ = false;
}

void PassPacer::pass(NextPass next) {
    keysHeld_ = false;
    const bool batching = next.kind == NextPass::Kind::animation && shownOnce_ && !keyTakenSinceShown_;
    Clock::time_point now = Clock::now();
    Clock::time_point slot = slotStart_ + slotLength;
    if (slot < now - longestCatchUp) slot = now;
    // Inside a frame's batch the OS is asked by the wait that ends it; a key then is
    // read a few microseconds later, by the pass after that wait.
    if (!batching) window_.pumpEvents();
    if (!batching) window_.present();
    if (window_.keyWaiting()) {
        slotStart_ = now;
        return;
    }
    Clock::time_point wake = wakeFor(next, slot, now);
    const bool caughtUp = slot - now >= waitTolerance;
    if (batching && caughtUp) {
        // Caught up with the frame's slots: show them, then sleep to the next frame.
        if (now + waitTolerance >= nextFrame_) window_.present();
        wake = std::max(wake, nextFrame_);
    }
    // A slot may start a little early; a time of day may not be woken for before it.
    const Clock::duration tolerance = next.kind == NextPass::Kind::clock ? Clock::duration::zero() : waitTolerance;
    if (wake - now < tolerance || wake <= now) {
        slotStart_ = slot;  // behind: the next pass runs at once
        return;
    }
    const bool interrupted = window_.idleUntil(wake, tolerance, batching && caughtUp);
    // The pass that reads a key follows one that ran just before it, as if no pass had
    // been slept through: this one.
    keysHeld_ = interrupted;
    // Animation keeps its slots through the frame's sleep and through a key, so that
    // its passes keep their count; after any other wait the slots start afresh.
    slotStart_ = batching || (!interrupted && wake == slot) ? slot : Clock::now();
}

// The earliest the next pass may run for what the program said of it.
Clock::time_point PassPacer::wakeFor(const NextPass& next, Clock::time_point slot, Clock::time_point now) const {
    switch (next.kind) {
        case NextPass::Kind::now:
        case NextPass::Kind::animation:
        case NextPass::Kind::instant:  // taken by the host before the pacer
            return slot;
        case NextPass::Kind::sound:
            return std::max(slot, now + soundPollPeriod);
        case NextPass::Kind::key:
            return now + std::chrono::milliseconds(longestWaitMs);
        case NextPass::Kind::clock: {
            const Clock::duration until = window_.untilClock(next.clockMs);
            return std::max(slot, Clock::now() + until);
        }
    }
    return slot;
}

}  // namespace skv
