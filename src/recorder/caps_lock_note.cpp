/*
 * Sets or clears the title's note by comparing Caps Lock with what the title shows, so no flag is
 * kept.
 */
#include "recorder/caps_lock_note.h"

namespace skv {

namespace {
constexpr const char* capsLockNote = "Caps Lock is on: upper-case letters are not counted";
}

void noteCapsLock(ProgramState& p) {
    const bool on = p.host.capsLock();
    if (on != p.title.shows(TitleNote::capsLock)) p.title.set(TitleNote::capsLock, on ? capsLockNote : "");
}

}  // namespace skv
