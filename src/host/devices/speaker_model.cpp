#include "host/devices/speaker_model.h"

#include <algorithm>

namespace skv {

namespace {

using Lock = std::lock_guard<std::recursive_mutex>;

constexpr std::int64_t audibleLimitHz = 20000;

std::int64_t fullDivisor(std::uint16_t divisor) { return divisor == 0 ? 65536 : divisor; }

// Whether a square wave of this divisor is heard at this rate: above hearing (or above
// what the rate can carry) the speaker cone only follows its mean.
bool audible(std::int64_t divisor, int sampleRate) {
    std::int64_t limit = std::min<std::int64_t>(audibleLimitHz, sampleRate / 2);
    return pitClockHz < divisor * limit;
}

// One frame of a square wave that is high for the first half of each period, averaged
// over the frame: `phase` and `period` in 1/sampleRate timer clocks, one frame being
// pitClockHz of them. Advances the phase.
std::int32_t boxedSquare(std::int64_t& phase, std::int64_t period) {
    const std::int64_t half = period / 2;
    auto highUpTo = [&](std::int64_t x) { return x / period * half + std::min(x % period, half); };
    std::int64_t high = highUpTo(phase + pitClockHz) - highUpTo(phase);
    phase = (phase + pitClockHz) % period;
    return static_cast<std::int32_t>(SpeakerModel::amplitude * (2 * high - pitClockHz) / pitClockHz);
}

}  // namespace

void SpeakerModel::writePort61(std::uint8_t value) {
    Lock lock(mutex_);
    Wires before = written_;
    written_.port61 = value;
    changed(before, SpeakerEventKind::port61, value);
}

std::uint8_t SpeakerModel::readPort61() const {
    Lock lock(mutex_);
    return written_.port61;
}

void SpeakerModel::writeTimerControl(std::uint8_t value) {
    Lock lock(mutex_);
    // Any control word for channel 2 restarts its low-then-high byte order.
    if ((value >> 6) == 2) lowByteNext_ = true;
    log(SpeakerEventKind::timerControl, value);
}

void SpeakerModel::writeChannel2(std::uint8_t value) {
    Lock lock(mutex_);
    if (lowByteNext_) {
        lowByte_ = value;
        lowByteNext_ = false;
        return;
    }
    lowByteNext_ = true;
    Wires before = written_;
    written_.divisor = static_cast<std::uint16_t>(lowByte_ | value << 8);
    changed(before, SpeakerEventKind::divisor, written_.divisor);
}

void SpeakerModel::writeChannel2Divisor(std::uint16_t divisor) {
    Lock lock(mutex_);
    writeChannel2(static_cast<std::uint8_t>(divisor & 0xFF));
    writeChannel2(static_cast<std::uint8_t>(divisor >> 8));
}

std::uint16_t SpeakerModel::channel2Divisor() const {
    Lock lock(mutex_);
    return written_.divisor;
}

void SpeakerModel::changed(const Wires& before, SpeakerEventKind kind, std::uint32_t value) {
    log(kind, value);
    bool switchedOn = !speakerOn(before.port61) && speakerOn(written_.port61);
    if (rendering_) {
        apply(switchedOn);
    } else {
        // Collected until the next render: an on and an off in between leave the pop.
        pending_ = true;
        pendingSwitchOn_ = pendingSwitchOn_ || switchedOn;
        endQuiet();
    }
}

void SpeakerModel::apply(bool switchedOn) {
    if (switchedOn) popPending_ = true;  // sized by the next sample, which knows the rate
    // A new count, or the gate opening, starts the wave at the beginning of its period.
    if (switchedOn || written_.divisor != sounding_.divisor) tonePhase_ = 0;
    sounding_ = written_;
}

void SpeakerModel::bell() {
    Lock lock(mutex_);
    if (bellsWaiting_ < maxBellsWaiting) ++bellsWaiting_;
    log(SpeakerEventKind::bell, 0);
    endQuiet();
}

void SpeakerModel::setPlayerTick(std::function<void()> tick) {
    Lock lock(mutex_);
    bool starting = static_cast<bool>(tick);
    tick_ = std::move(tick);
    tickAccumulator_ = 0;
    log(SpeakerEventKind::playerTimer, starting ? playerTickDivisor : 0);
    if (starting) endQuiet();
}

std::optional<std::int64_t> SpeakerModel::framesToNextTick(int sampleRate) const {
    Lock lock(mutex_);
    if (!tick_) return std::nullopt;
    const std::int64_t missing = playerTickDivisor * sampleRate - tickAccumulator_;
    return missing <= 0 ? 0 : (missing + tickClockHz - 1) / tickClockHz;
}

bool SpeakerModel::quiet() const {
    Lock lock(mutex_);
    return !pending_ && !tick_ && !speakerOn(sounding_.port61) && !popPending_ && popFramesLeft_ == 0 &&
           bellsWaiting_ == 0 && bellFramesLeft_ == 0;
}

void SpeakerModel::setQuietEndListener(std::function<void()> listener) {
    Lock lock(mutex_);
    quietEnd_ = std::move(listener);
}

void SpeakerModel::endQuiet() {
    if (quietEnd_) quietEnd_();
}

bool SpeakerModel::playerTickActive() const {
    Lock lock(mutex_);
    return static_cast<bool>(tick_);
}

void SpeakerModel::setMuted(bool muted) {
    Lock lock(mutex_);
    muted_ = muted;
}

void SpeakerModel::recordEvents(std::size_t capacity) {
    Lock lock(mutex_);
    log_.emplace(capacity);
}

std::vector<SpeakerEvent> SpeakerModel::events() const {
    Lock lock(mutex_);
    return log_ ? log_->events() : std::vector<SpeakerEvent>{};
}

std::uint64_t SpeakerModel::framesRendered() const {
    Lock lock(mutex_);
    return frame_;
}

std::uint64_t SpeakerModel::playerTicks() const {
    Lock lock(mutex_);
    return ticks_;
}

void SpeakerModel::log(SpeakerEventKind kind, std::uint32_t value) {
    if (log_) log_->record({kind, value, frame_, ticks_});
}

std::int32_t SpeakerModel::speakerSample(int sampleRate) {
    if (popPending_) {
        popPending_ = false;
        popFramesLeft_ = std::max<std::int64_t>(1, std::int64_t{sampleRate} * popMicroseconds / 1000000);
    }
    bool popping = popFramesLeft_ > 0;
    if (popping) --popFramesLeft_;
    if (!speakerOn(sounding_.port61) && !popping) return 0;
    std::int64_t divisor = fullDivisor(sounding_.divisor);
    if (audible(divisor, sampleRate)) return boxedSquare(tonePhase_, divisor * sampleRate);
    // Above hearing the cone sits at the wave's mean; only the switching edge is heard.
    return popping ? amplitude : 0;
}

std::int32_t SpeakerModel::bellSample(int sampleRate) {
    const std::int64_t gapFrames = std::int64_t{sampleRate} * bellGapMs / 1000;
    if (bellFramesLeft_ == 0 && bellsWaiting_ > 0) {
        --bellsWaiting_;
        bellFramesLeft_ = std::int64_t{sampleRate} * bellMs / 1000 + gapFrames;
        bellPhase_ = 0;
    }
    if (bellFramesLeft_ == 0) return 0;
    --bellFramesLeft_;
    if (bellFramesLeft_ < gapFrames) return 0;
    return boxedSquare(bellPhase_, std::int64_t{bellDivisor} * sampleRate);
}

void SpeakerModel::render(std::int16_t* out, std::size_t frames, int sampleRate) {
    Lock lock(mutex_);
    if (pending_) {
        apply(pendingSwitchOn_);
        pending_ = pendingSwitchOn_ = false;
    }
    if (quiet()) {
        // Nothing to synthesise: every frame would be 0 and change nothing.
        if (out) std::fill(out, out + frames, std::int16_t{0});
        frame_ += frames;
        return;
    }
    rendering_ = true;
    const std::int64_t tickPeriod = playerTickDivisor * sampleRate;
    for (std::size_t i = 0; i < frames; ++i) {
        while (tick_ && tickAccumulator_ >= tickPeriod) {
            tickAccumulator_ -= tickPeriod;
            ++ticks_;
            // A copy: the tick may clear or replace itself.
            auto tick = tick_;
            tick();
        }
        if (tick_) tickAccumulator_ += tickClockHz;
        std::int32_t sample = speakerSample(sampleRate) + bellSample(sampleRate);
        if (out) out[i] = muted_ ? 0 : static_cast<std::int16_t>(std::clamp(sample, -32768, 32767));
        ++frame_;
    }
    rendering_ = false;
}

}  // namespace skv
