#include "host/script/script_host.h"

#include <cstdio>
#include <iostream>

#include "host/script/png_writer.h"
#include "host/script/wav_writer.h"

namespace skv {

namespace {
constexpr int sampleRate = 48000;
constexpr int framesPerPass = sampleRate / 1000;
}  // namespace

ScriptHost::ScriptHost(Script script, std::optional<std::filesystem::path> wavFile)
    : script_(std::move(script)) {
    if (wavFile) {
        wav_ = std::make_unique<WavWriter>(*wavFile, sampleRate);
        if (!wav_->ok()) throw ScriptError("cannot write the sound file " + wavFile->string());
    }
    runDueSteps();
}

ScriptHost::~ScriptHost() = default;

void ScriptHost::pass(IdleHint) {
    ++nowMs_;
    std::int16_t samples[framesPerPass];
    speaker_.render(wav_ ? samples : nullptr, framesPerPass, sampleRate);
    if (wav_) wav_->write(samples, framesPerPass);
    runDueSteps();
}

void ScriptHost::runDueSteps() {
    while (nextStep_ < script_.steps.size() && dueMs_ <= nowMs_) {
        const ScriptStep& step = script_.steps[nextStep_++];
        switch (step.kind) {
            case ScriptStep::Kind::keys:
                keys_.insert(keys_.end(), step.keys.begin(), step.keys.end());
                break;
            case ScriptStep::Kind::wait:
                dueMs_ = nowMs_ + step.waitMs;
                break;
            case ScriptStep::Kind::capsLock:
                capsLock_ = step.capsLock;
                break;
            case ScriptStep::Kind::shot:
                if (shotObserver_) {
                    shotObserver_(step.file, screen_);
                } else if (!writeScreenPng(screen_, step.file)) {
                    // The run goes on: one lost picture should not end an automation run.
                    std::cerr << "skalventor: cannot write the screenshot " << step.file << "\n";
                }
                break;
        }
    }
}

std::optional<HostKey> ScriptHost::takeKey() {
    if (keys_.empty()) return std::nullopt;
    HostKey key = std::move(keys_.front());
    keys_.pop_front();
    return key;
}

bool ScriptHost::inputEnded() const {
    return keys_.empty() && nextStep_ >= script_.steps.size() && nowMs_ >= dueMs_;
}

TimeOfDay ScriptHost::timeOfDay() {
    const TimeOfDay& s = script_.start;
    long long startMs = ((s.hours * 60LL + s.minutes) * 60 + s.seconds) * 1000 + s.hundredths * 10;
    long long ms = (startMs + nowMs_) % 86400000LL;
    return {static_cast<int>(ms / 3600000), static_cast<int>(ms / 60000 % 60), static_cast<int>(ms / 1000 % 60),
            static_cast<int>(ms / 10 % 100)};
}

void ScriptHost::consoleText(std::string_view text) { std::cerr << text << std::flush; }

}  // namespace skv
