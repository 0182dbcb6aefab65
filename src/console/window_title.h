// The window's title: the program's name followed by whatever notes are in force (the
// session log's file, a logging fault, a full chart, Caps Lock). Each note has its own
// slot so that one part of the program never overwrites another's; the host is told
// only when the text changes.
#pragma once

#include <array>
#include <string>

#include "host/host.h"

namespace skv {

enum class TitleNote { observer, phase, log, logFault, chartFull, capsLock, sessionOver };

class WindowTitle {
public:
    explicit WindowTitle(Host& host) : host_(host) {}

    // An empty text removes the note.
    void set(TitleNote note, std::string text);
    bool shows(TitleNote note) const { return !notes_[static_cast<std::size_t>(note)].empty(); }
    const std::string& text() const { return shown_; }

private:
    Host& host_;
    std::array<std::string, 7> notes_;
    std::string shown_ = "Skalventor";
};

}  // namespace skv
