#include "host/desktop/desktop_host.h"

#include <cstdio>

#include "host/system/end_requests.h"

namespace skv {

DesktopHost::DesktopHost(std::chrono::seconds utcOffset) : localClock_(utcOffset) {}

std::optional<HostKey> DesktopHost::takeKey() {
    if (pacer_.keysHeld()) return std::nullopt;
    if (inputRedirected()) {
        std::optional<std::uint8_t> byte = stdin_.take();
        if (!byte) return std::nullopt;
        return HostKey{std::string(1, static_cast<char>(*byte)), false};
    }
    std::optional<QueuedKey> queued = keyboard_.take();
    if (!queued) return std::nullopt;
    lastArrival_ = queued->arrival;
    pacer_.keyTaken();
    return std::move(queued->key);
}

void DesktopHost::discardKeys() {
    // Redirected input is a stream of its own, not a buffer the program may flush.
    pumpEvents();
    keyboard_.clear();
}

bool DesktopHost::outputRedirected() const { return StdinKeys::classify(1) != StdinKeys::Source::keyboard; }

EndRequest DesktopHost::endRequest() const {
    return closeRequested_ ? EndRequest::windowClosed : pendingEndRequest();
}

void DesktopHost::consoleText(std::string_view text) {
    std::fwrite(text.data(), 1, text.size(), stderr);
    std::fflush(stderr);
}

DesktopHost::Clock::duration DesktopHost::frameLength() const {
    return std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(framePeriodSeconds()));
}

DesktopHost::Clock::duration DesktopHost::untilClock(long long hundredths) const {
    return localClock_.untilClock(hundredths, std::chrono::milliseconds(PassPacer::longestWaitMs));
}

// A key to take, or a reason to stop waiting for one.
bool DesktopHost::keyWaiting() {
    if (endRequest() != EndRequest::none) return true;
    if (!inputRedirected()) return !keyboard_.empty();
    if (stdin_.poll() || stdin_.ended()) return true;
    inputDrained();
    return false;
}

bool DesktopHost::idleUntil(Clock::time_point wake, Clock::duration tolerance, bool betweenFrames) {
    // Caps Lock is polled by the program, as keys are: its change is the next pass's work.
    const bool caps = capsLock();
    for (;;) {
        if (keyWaiting() || capsLock() != caps) return true;
        if (woken_) {
            woken_ = false;
            return true;
        }
        const Clock::time_point now = Clock::now();
        if (wake - now < tolerance || wake <= now) return false;
        waitForEvents(wake - now, betweenFrames);
        if (needsRedraw()) present();
    }
}

}  // namespace skv
