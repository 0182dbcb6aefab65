// A pause of the observer's on the timeline. The pause every recording begins in, the wait
// for the first Enter, is none. A pause ends at its resume, or at the end row of a
// recording ended paused; a log cut short while paused ends in an open pause, which lasted
// at least to the log's last row, and every command says so in the same words.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace skv {

struct Pause {
    long long atRecordingMs = 0;  // the recording time, which stands still while paused
    long long startSessionMs = 0;
    long long lengthMs = 0;       // to its resume or end row; when open, to the log's last row
    bool open = false;
};

// "4.000 s", or for an open pause "at least 4.000 s (the log ends paused)"; `after` comes
// after the unit ("4.000 s in all").
std::string pauseLengthText(long long lengthMs, bool open, std::string_view after = {});

}  // namespace skv
