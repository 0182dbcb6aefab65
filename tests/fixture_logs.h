// Logs made by a test, as the recorder writes them (1.1, Y step 0): the rows' times,
// counts and pens follow from the events given.
#pragma once

#include <string>
#include <vector>

namespace skv::test {

// One row of a fixture log: seconds of wall clock after 10:00:00 and its event.
struct Ev {
    double wall;
    std::string event;
    std::string curve = {};
};

// Start, the first pass's pause, then `events`; the recording time runs from each resume
// to the next pause.
std::string logText(const std::vector<Ev>& events, const std::string& minutes = "1");

// Resumed at wall 1 s (recording time 0), the responses at their recording times, the end
// at `end` s of recording.
std::string simpleLog(const std::vector<double>& black, const std::vector<double>& red, double end,
                      const std::string& minutes = "1");

struct CommandOutput {
    int code;
    std::string out, err;
};

// A log command run in this process, its standard output and error captured.
CommandOutput runCaptured(int (*command)(const std::vector<std::string>&), const std::vector<std::string>& args);

}  // namespace skv::test
