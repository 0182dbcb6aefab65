#include "host/script/script_host.h"

#include <algorithm>
#include <cstdio>
#include <iostream>
#include <limits>

#include "host/script/png_writer.h"
#include "host/script/wav_writer.h"
#include "host/system/end_requests.h"
#include "host/system/shown_text.h"
#include "host/system/system_file.h"
#include "host/system/utf8_path.h"

namespace skv {

namespace {
constexpr int sampleRate = 48000;
constexpr int framesPerPass = sampleRate / 1000;
constexpr std::size_t framesPerWrite = 4800;

// ": " and the system's words for an error, or nothing without one.
std::string fileReason(int error) { return error != 0 ? ": " + errorText(error) : std::string(); }

}  // namespace

ScriptHost::ScriptHost(Script script, std::optional<std::filesystem::path> wavFile, ScriptPacing pacing)
    : script_(std::move(script)), pacing_(pacing), wavFile_(std::move(wavFile)) {
    // Today, at the script's time of day.
    start_ = sessionStartNow();
    start_.msOfDay = msSinceMidnight(script_.start);
    if (wavFile_) {
        wav_ = std::make_unique<WavWriter>(*wavFile_, sampleRate);
        if (!wav_->ok()) throw ScriptError("cannot write the sound file " + utf8Name(*wavFile_) + fileReason(wav_->error()));
    }
    runDueSteps();
}

bool ScriptHost::finishOutputs() {
    bool written = !shotFailed_;
    if (wav_ && !wav_->close()) {
        std::cerr << "skalventor: cannot write the sound file " << shownText(utf8Name(*wavFile_)) << fileReason(wav_->error())
                  << "\n";
        written = false;
    }
    wav_.reset();
    return written;
}

ScriptHost::~ScriptHost() = default;

void ScriptHost::pass(NextPass next) {
    ++passes_;
    if (next.kind == NextPass::Kind::instant) return;
    // Work left for the next pass, or an animation, leaves nothing to skip (but in a skip
    // step): such a pass takes the stepped way, so that skipping never costs more than stepping.
    if (!skipping_ && (pacing_ == ScriptPacing::everyPass || next.kind == NextPass::Kind::now ||
                       next.kind == NextPass::Kind::animation)) {
        advance(1);
        return;
    }
    long long wake = pacing_ == ScriptPacing::everyPass ? nowMs_ + 1 : std::max(nowMs_ + 1, wakeMs(next));
    if (skipping_) wake = std::max(wake, dueMs_);
    advance(1);
    // A queued key, or the pass before a script step, stops the jump: the pass that reads
    // a key follows one that ran 1 ms before it, as when every pass is stepped.
    while (nowMs_ < wake && keys_.empty() && dueMs_ - 1 > nowMs_) advance(std::min(wake, dueMs_ - 1) - nowMs_);
}

long long ScriptHost::wakeMs(const NextPass& next) const {
    switch (next.kind) {
        case NextPass::Kind::now:
        case NextPass::Kind::animation:
        case NextPass::Kind::instant:
            return nowMs_ + 1;
        case NextPass::Kind::key:
            return std::numeric_limits<long long>::max();
        case NextPass::Kind::sound: {
            const std::optional<std::int64_t> frames = speaker_.framesToNextTick(sampleRate);
            // The first pass whose rendering takes in the tick's frame.
            return frames ? nowMs_ + (*frames + framesPerPass) / framesPerPass : nowMs_ + 1;
        }
        case NextPass::Kind::clock:
            return next.clockMs;
    }
    return nowMs_ + 1;
}

void ScriptHost::advance(long long ms) {
    nowMs_ += ms;
    std::int64_t frames = ms * framesPerPass;
    if (!wav_) {
        speaker_.render(nullptr, static_cast<std::size_t>(frames), sampleRate);
    } else {
        std::int16_t samples[framesPerWrite];
        while (frames > 0) {
            const auto chunk = static_cast<std::size_t>(std::min<std::int64_t>(frames, framesPerWrite));
            speaker_.render(samples, chunk, sampleRate);
            wav_->write(samples, chunk);
            frames -= static_cast<std::int64_t>(chunk);
        }
    }
    runDueSteps();
}

void ScriptHost::runDueSteps() {
    while (dueMs_ <= nowMs_) {
        const ScriptStep* next = nextStep();
        if (!next) break;
        const ScriptStep& step = *next;
        switch (step.kind) {
            case ScriptStep::Kind::keys:
                keys_.insert(keys_.end(), step.keys.begin(), step.keys.end());
                break;
            case ScriptStep::Kind::wait:
            case ScriptStep::Kind::skip:
                dueMs_ = nowMs_ + step.waitMs;
                skipping_ = step.kind == ScriptStep::Kind::skip;
                break;
            case ScriptStep::Kind::capsLock:
                capsLock_ = step.capsLock;
                break;
            case ScriptStep::Kind::shot:
                if (shotObserver_) {
                    shotObserver_(step.file, screen_);
                } else if (clearFileError(), !writeScreenPng(screen_, pathFromUtf8(step.file))) {
                    // The run goes on: one lost picture should not end an automation run,
                    // but it ends as one that failed.
                    std::cerr << "skalventor: cannot write the screenshot " << shownText(step.file) << fileReason(lastFileError())
                              << "\n";
                    shotFailed_ = true;
                }
                break;
        }
        stepDone();
    }
}

void ScriptHost::setStepSource(StepSource source) {
    source_ = std::move(source);
    sourceDone_ = false;
    runDueSteps();
}

const ScriptStep* ScriptHost::nextStep() const {
    if (nextStep_ < script_.steps.size()) return &script_.steps[nextStep_];
    if (!pulled_ && source_ && !sourceDone_) {
        pulled_ = source_();
        sourceDone_ = !pulled_;
    }
    return pulled_ ? &*pulled_ : nullptr;
}

void ScriptHost::stepDone() {
    if (nextStep_ < script_.steps.size()) ++nextStep_;
    else pulled_.reset();
}

std::optional<HostKey> ScriptHost::takeKey() {
    if (keys_.empty()) return std::nullopt;
    HostKey key = std::move(keys_.front());
    keys_.pop_front();
    return key;
}

bool ScriptHost::inputEnded() const {
    return keys_.empty() && !nextStep() && nowMs_ >= dueMs_;
}

EndRequest ScriptHost::endRequest() const { return pendingEndRequest(); }

void ScriptHost::consoleText(std::string_view text) { std::cerr << text << std::flush; }

}  // namespace skv
