/*
 * Feeds a script to the program through a ScriptHost and gathers what its shots and its end leave
 * behind. The recording helpers only build script text, so a test appends its own lines to theirs.
 */
#include "scenario.h"

#include "host/script/script_host.h"
#include "program/driver.h"

namespace skv::test {

ScenarioResult runScenario(const std::string& script, const std::function<void(const std::string& name)>& atShot) {
    ScenarioResult result;
    ScriptHost host(parseScript(script));
    host.setShotObserver([&](const std::string& name, const Screen& screen) {
        // Kept by value, since the program goes on drawing; a later shot of the same name replaces
        // this one.
        result.shots[name] = screen;
        if (atShot) atShot(name);
    });
    result.returnCode = runProgram(host);
    result.finalScreen = host.screen();
    result.elapsedMs = host.elapsedMs();
    return result;
}

std::string toRecording(const std::string& minutes, const std::string& yStep) {
    return "key enter\nkey space\ntype " + minutes + "\nkey enter\ntype " + yStep + "\nkey enter\n";
}

std::string recording(const std::string& minutes, const std::string& yStep) {
    return toRecording(minutes, yStep) + "wait 0.01\nkey enter\nwait 0.01\n";
}

}  // namespace skv::test
