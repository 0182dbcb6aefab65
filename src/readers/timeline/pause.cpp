/*
 * Builds the text for a pause's length, putting `after` between the unit and an open pause's
 * closing words.
 */
#include "readers/timeline/pause.h"

#include "readers/timeline/decimal_text.h"

namespace skv {

std::string pauseLengthText(long long lengthMs, bool open, std::string_view after) {
    std::string text = (open ? "at least " : "") + secondsFixed(lengthMs) + " s";
    text += after;
    if (open) text += " (the log ends paused)";
    return text;
}

}  // namespace skv
