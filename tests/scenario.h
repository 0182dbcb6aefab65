// Runs the whole program on the script host and keeps the screens of its shots, so a
// test looks at what a person would have seen at each point.
#pragma once

#include <functional>
#include <map>
#include <string>

#include "host/devices/screen.h"

namespace skv::test {

struct ScenarioResult {
    int returnCode = -1;
    std::map<std::string, Screen> shots;
    Screen finalScreen;
    long long elapsedMs = 0;
};

// `atShot`, when given, runs at every shot after its screen is kept: the moment for a test
// to do what another program would do meanwhile.
ScenarioResult runScenario(const std::string& script, const std::function<void(const std::string& name)>& atShot = {});

// Keys that lead from the start through the title and instruction screens and answer
// both questions, leaving the recording in its first pause.
std::string toRecording(const std::string& minutes = "1", const std::string& yStep = "0");

// The same, with the first pause left, so the clock runs from here on.
std::string recording(const std::string& minutes = "1", const std::string& yStep = "0");

}  // namespace skv::test
