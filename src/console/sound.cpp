/*
 * Drives the speaker directly for clicks and through the note player for strings. Its waits loop
 * on host_.pass until the player's state changes.
 */
#include "console/sound.h"

#include "console/basic_numbers.h"
#include "host/devices/speaker_model.h"

namespace skv {

Sound::Sound(Host& host) : host_(host), player_(host.speaker()) {}

void Sound::speakerClick() {
    SpeakerModel& speaker = host_.speaker();
    speaker.writePort61(255);
    speaker.writePort61(speaker.readPort61() | 3);
    // The old click's whole length; the speaker model stretches it into an audible pop.
    for (Single i = 1; i <= 3; i += 1) {
    }
    speaker.writePort61(speaker.readPort61() & ~3);
    speaker.writePort61(0);
}

void Sound::playNotes(std::string_view text) {
    ParsedNotes parsed = parseNoteString(text, state_);
    // Reached only if parsing did not throw, so a bad string leaves the old settings; stored
    // before the test below so that unplayed strings still change them.
    state_ = parsed.state;
    if (!notesPlayed_) return;
    for (const NoteEntry& entry : parsed.entries) {
        while (!player_.tryAppend(entry)) host_.pass(NextPass::sound());
    }
    // Background notes go on sounding after the return.
    if (!state_.foregroundPlay) return;
    while (player_.busy()) host_.pass(NextPass::sound());
}

void Sound::beep() {
    while (player_.playing()) host_.pass(NextPass::sound());
    host_.speaker().bell();
}

void Sound::stopPlayer() { player_.stop(); }

}  // namespace skv
