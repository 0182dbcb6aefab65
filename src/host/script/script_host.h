// The headless host: a virtual clock of 1 ms passes, keys from a script, PNG shots and a
// WAV of everything the speaker played. Deterministic, and far faster than real time.
// By default it jumps over the passes that the program says cannot differ from an idle
// one (never past a script step or a key); with every pass stepped instead, screens,
// sound and files come out the same.
#pragma once

#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

#include "host/host.h"
#include "host/script/script.h"
#include "host/devices/speaker_model.h"

namespace skv {

class WavWriter;

enum class ScriptPacing { skipQuiet, everyPass };

class ScriptHost : public Host {
public:
    // A shot either writes its PNG or, when set, goes to this observer (tests).
    using ShotObserver = std::function<void(const std::string& name, const Screen& screen)>;

    explicit ScriptHost(Script script, std::optional<std::filesystem::path> wavFile = std::nullopt,
                        ScriptPacing pacing = ScriptPacing::skipQuiet);
    ~ScriptHost() override;

    void setShotObserver(ShotObserver observer) { shotObserver_ = std::move(observer); }
    // Steps after the script's own, asked for one at a time as the virtual clock reaches
    // them, until it gives nothing (a replay feeds its log so, row by row). Set before the
    // first pass, it runs as if its steps had been in the script.
    using StepSource = std::function<std::optional<ScriptStep>()>;
    void setStepSource(StepSource source);

    Screen& screen() override { return screen_; }
    void pass(NextPass next = NextPass::now()) override;
    std::optional<HostKey> takeKey() override;
    void discardKeys() override { keys_.clear(); }
    bool inputEnded() const override;
    bool inputRedirected() const override { return true; }
    EndRequest endRequest() const override;
    void setTitle(std::string_view title) override { title_ = title; }
    bool capsLock() const override { return capsLock_; }
    const std::string& title() const { return title_; }
    long long sessionMs() const override { return nowMs_; }
    const SessionStart& sessionStart() const override { return start_; }
    SpeakerModel& speaker() override { return speaker_; }
    void consoleText(std::string_view text) override;

    // Closes the sound file and says whether every file the script asked for was written;
    // each one that was not has been told on standard error with its reason.
    bool finishOutputs();

    long long elapsedMs() const { return nowMs_; }
    // Calls of pass(), and the 1 ms passes they stood for.
    long long passes() const { return passes_; }
    std::size_t pendingKeys() const { return keys_.size(); }

private:
    // The virtual time of the first pass that `next` lets differ from an idle one.
    long long wakeMs(const NextPass& next) const;
    void advance(long long ms);
    void runDueSteps();
    // The step due next, from the script or else the source; nothing once both are done.
    const ScriptStep* nextStep() const;
    void stepDone();

    Screen screen_;
    SpeakerModel speaker_;
    Script script_;
    ScriptPacing pacing_;
    SessionStart start_;
    long long passes_ = 0;
    std::size_t nextStep_ = 0;
    long long nowMs_ = 0;
    long long dueMs_ = 0;
    bool skipping_ = false;
    std::deque<HostKey> keys_;
    ShotObserver shotObserver_;
    StepSource source_;
    mutable std::optional<ScriptStep> pulled_;
    mutable bool sourceDone_ = false;
    std::optional<std::filesystem::path> wavFile_;
    std::unique_ptr<WavWriter> wav_;
    bool shotFailed_ = false;
    std::string title_;
    bool capsLock_ = false;
};

}  // namespace skv
