// The background note player: the old timer-interrupt handler, run here by the speaker
// model's tick (every 2048 / 1193182 s of rendered audio) under the model's mutex.
//
// Started by the first entry queued while idle: the tick is taken over, channel 2 set
// to square-wave mode and the speaker switched on. The first tick takes the first
// entry; every tick counts the current one down and, at 0, writes the next entry's
// divisor. An empty queue stops it: tick given back, speaker bits cleared. Channel 2
// keeps its last divisor, so a later click is driven by it.
#pragma once

#include "console/note_queue.h"
#include "host/devices/speaker_model.h"

namespace skv {

class NotePlayer {
public:
    explicit NotePlayer(SpeakerModel& speaker) : speaker_(speaker) {}
    ~NotePlayer() { stop(); }
    NotePlayer(const NotePlayer&) = delete;
    NotePlayer& operator=(const NotePlayer&) = delete;

    // Appends one entry, starting the player when it is idle; false when the queue is
    // full.
    bool tryAppend(const NoteEntry& entry);

    // Whether a foreground play still waits: (tones waiting, the sounding one not
    // counted) bitwise-or (ticks left in the current entry) is 2 or more. With no tone
    // left to start, the closing silence is waited for as well, so a one-note string
    // returns in the last tick of its silence and a longer one in the last tick of the
    // tone before its last.
    bool busy() const;
    bool playing() const;

    // Cuts everything off at once: queue emptied, player stopped.
    void stop();

private:
    void start();
    void tick();
    void finish();

    SpeakerModel& speaker_;
    NoteQueue queue_;
    bool playing_ = false;
    bool begun_ = false;  // the first tick has taken an entry
    int ticksLeft_ = 0;
};

}  // namespace skv
