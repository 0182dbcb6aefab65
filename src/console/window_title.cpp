#include "console/window_title.h"

#include "host/system/shown_text.h"

namespace skv {

void WindowTitle::set(TitleNote note, std::string text) {
    // The observer's name and the files' names come from outside: a title bar shows no
    // line breaks, and a terminal's title no escape sequences.
    notes_[static_cast<std::size_t>(note)] = shownText(text);
    std::string title = "Skalventor";
    for (const std::string& n : notes_)
        if (!n.empty()) title += " - " + n;
    if (title == shown_) return;
    shown_ = std::move(title);
    host_.setTitle(shown_);
}

}  // namespace skv
