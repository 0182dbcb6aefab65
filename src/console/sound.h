// The console's sound cues: the response click, note strings played through the
// background note player, and the bell.
#pragma once

#include <string_view>

#include "console/note_player.h"
#include "console/note_string.h"
#include "host/host.h"

namespace skv {

class Sound {
public:
    explicit Sound(Host& host);

    // Switches the speaker on and straight off again; heard as a pop at whatever pitch
    // channel 2 was last given.
    void speakerClick();
    // Queues the whole string (waiting for room when the queue is full) and, in the
    // foreground, waits while the player is busy. A bad string queues nothing and raises
    // "Illegal function call".
    void playNotes(std::string_view text);
    // Waits for the player to stop, then rings the console bell.
    void beep();
    // Before a command call and at the program's end: notes still playing are cut off.
    void stopPlayer();

    // Notes are parsed (their settings kept) but neither played nor waited for: how a
    // replay draws a chart, whose keys came at times the live notes' lengths set.
    void leaveNotesUnplayed() { notesPlayed_ = false; }

    const NoteState& noteState() const { return state_; }
    const NotePlayer& player() const { return player_; }

private:
    Host& host_;
    NoteState state_;
    NotePlayer player_;
    bool notesPlayed_ = true;
};

}  // namespace skv
