// The pacing every window host shares. A pass runs at the earliest in its 1 ms slot (slots
// laid end to end, so loops of passes keep 1,000 a second on average whatever the wait's
// rounding), and later when the program says the passes before cannot differ from idle
// ones: until a time of day, the note player's next tick or the next key. A key ends any
// wait at once; it is read by the pass after the one that woke.
//
// Presenting: a change is shown as soon as the pass that made it calls pass(), except in
// animation, whose passes run together once a display frame (all the slots that frame
// covers, back to back) and are shown at the end of the batch; a change made for a key is
// shown at once there too.
#pragma once

#include <chrono>

#include "host/host.h"

namespace skv {

class PassPacer {
public:
    using Clock = std::chrono::steady_clock;

    // Long waits wake now and then; a pass that finds nothing to do is merely early.
    static constexpr int longestWaitMs = 10'000;

    // What the window host does for the pacer.
    class Window {
    public:
        // Takes the system's waiting events (keys among them) in.
        virtual void pumpEvents() = 0;
        // Shows what changed, calling frameShown() when a frame went out.
        virtual void present() = 0;
        // A key to take, or a reason to stop waiting for one.
        virtual bool keyWaiting() = 0;
        // Idles until `wake` (to within `tolerance`); true when a key (or a reason to stop)
        // ended the wait before it. `betweenFrames`: an animation's sleep to its next frame.
        virtual bool idleUntil(Clock::time_point wake, Clock::duration tolerance, bool betweenFrames) = 0;
        virtual Clock::duration frameLength() const = 0;
        // From now until the session clock reads `sessionMs`.
        virtual Clock::duration untilClock(long long sessionMs) const = 0;

    protected:
        ~Window() = default;
    };

    explicit PassPacer(Window& window);

    void pass(NextPass next);

    // A frame went out.
    void frameShown();
    // The program took a keyboard key.
    void keyTaken() { keyTakenSinceShown_ = true; }
    // The pass that woke for a key holds it back for the next one.
    bool keysHeld() const { return keysHeld_; }

private:
    Clock::time_point wakeFor(const NextPass& next, Clock::time_point slot, Clock::time_point now) const;

    Window& window_;
    bool keysHeld_ = false;
    // The slot of the pass running now, and when animation may show its next frame.
    Clock::time_point slotStart_;
    Clock::time_point nextFrame_;
    bool shownOnce_ = false;
    bool keyTakenSinceShown_ = false;
};

}  // namespace skv
