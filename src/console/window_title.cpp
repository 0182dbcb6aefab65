/*
 * Rebuilds the whole title from the note slots on each change; notes appear in TitleNote order,
 * whichever was set first.
 */
#include "console/window_title.h"

namespace skv {

void WindowTitle::set(TitleNote note, std::string text) {
    notes_[static_cast<std::size_t>(note)] = std::move(text);
    std::string title = "Skalventor";
    for (const std::string& n : notes_)
        if (!n.empty()) title += " - " + n;
    if (title == shown_) return;
    shown_ = std::move(title);
    host_.setTitle(shown_);
}

}  // namespace skv
