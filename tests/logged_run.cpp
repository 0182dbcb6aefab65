/*
 * Plays a script through the program from start to exit and gathers what the run left behind in a
 * LoggedRun. The log's message sink is a plain function that captures nothing, so a file-level
 * pointer leads its messages to the run in progress. The pointer is set before the program starts
 * and cleared once it has returned, so runs must not nest or overlap.
 */
#include "logged_run.h"

#include <fstream>
#include <sstream>

#include "host/script/script_host.h"
#include "log/session_log.h"
#include "program/driver.h"

namespace skv::test {

namespace {

std::vector<std::string>* messageList = nullptr;
void keepMessage(const std::string& message) {
    if (messageList) messageList->push_back(message);
}

}  // namespace

LoggedRun runLogged(const std::string& script, const std::filesystem::path& logFile,
                    const std::function<void(const std::string&)>& hook, const LogFileOps* ops,
                    const FixedSession& session, ScriptPacing pacing) {
    return runLogged(parseScript(script), logFile, hook, ops, session, pacing);
}

LoggedRun runLogged(Script script, const std::filesystem::path& logFile,
                    const std::function<void(const std::string&)>& hook, const LogFileOps* ops,
                    const FixedSession& session, ScriptPacing pacing) {
    LoggedRun run;
    messageList = &run.messages;
    SessionLog::setMessageSink(keepMessage);
    ScriptHost host(std::move(script), std::nullopt, pacing);
    host.speaker().recordEvents(4096);
    host.setShotObserver([&](const std::string& name, const Screen&) {
        // The title is kept before the hook acts; a shot name used twice keeps the later title.
        run.titles[name] = host.title();
        if (hook) hook(name);
    });
    LogOptions log;
    log.enabled = true;
    log.file = logFile;
    log.version = "test";
    log.ops = ops;
    run.returnCode = runProgram(host, log, session);
    run.finalScreen = host.screen();
    for (const SpeakerEvent& e : host.speaker().events()) run.bells += e.kind == SpeakerEventKind::bell;
    SessionLog::setMessageSink(nullptr);
    messageList = nullptr;
    return run;
}

std::string readText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

InScratchDir::InScratchDir() : previous_(std::filesystem::current_path()) { std::filesystem::current_path(dir_.path()); }

// This body runs before the members are destroyed, so the process has left the scratch directory
// by the time dir_ goes.
InScratchDir::~InScratchDir() { std::filesystem::current_path(previous_); }

}  // namespace skv::test
