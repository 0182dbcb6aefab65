#include "host/desktop/desktop_host.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <thread>

#include "host/desktop/closing_message.h"
#include "host/system/end_requests.h"

namespace skv {

DesktopHost::DesktopHost(const WindowHostOptions& options) : start_(sessionStartNow()), clockStart_(Clock::now()) {
    if (options.clock) {
        start_.msOfDay = options.clock->startMsOfDay;
        rate_ = options.clock->rate;
    }
}

void DesktopHost::pass(NextPass next) {
    if (next.kind == NextPass::Kind::instant) {
        // No time passes: only what the OS has is taken in and shown.
        pumpEvents();
        present();
        return;
    }
    pacer_.pass(next);
    // The pass after one that took a key runs in a later millisecond of the session clock,
    // so that the log's milliseconds tell every key's pass apart.
    long long ms = steadyMs();
    while (keyTaken_ && ms <= passMs_) {
        std::this_thread::sleep_for(std::chrono::microseconds(100));
        ms = steadyMs();
    }
    keyTaken_ = false;
    passMs_ = std::max(passMs_, ms);
}

long long DesktopHost::steadyMs() const {
    const std::chrono::duration<double, std::milli> since = Clock::now() - clockStart_;
    return static_cast<long long>(std::floor(since.count() * rate_));
}

std::optional<HostKey> DesktopHost::takeKey() {
    if (pacer_.keysHeld()) return std::nullopt;
    if (inputRedirected()) {
        std::optional<std::uint8_t> byte = stdin_.take();
        if (!byte) return std::nullopt;
        keyTaken_ = true;
        return HostKey{std::string(1, static_cast<char>(*byte)), false};
    }
    std::optional<QueuedKey> queued = keyboard_.take();
    if (!queued) return std::nullopt;
    lastArrival_ = queued->arrival;
    keyTaken_ = true;
    pacer_.keyTaken();
    return std::move(queued->key);
}

void DesktopHost::discardKeys() {
    // Redirected input is a stream of its own, not a buffer the program may flush.
    pumpEvents();
    keyboard_.clear();
}

EndRequest DesktopHost::endRequest() const {
    return closeRequested_ ? EndRequest::windowClosed : pendingEndRequest();
}

void DesktopHost::consoleText(std::string_view text) {
    std::fwrite(text.data(), 1, text.size(), stderr);
    std::fflush(stderr);
}

void DesktopHost::showOnScreen(const std::string& text) {
    drawClosingMessage(screen_, text);
    // The key or the close that ended the run is not the one that answers this.
    closeRequested_ = false;
    keyboard_.clear();
    present();
    while (!closeRequested_ && keyboard_.empty() && pendingEndRequest() == EndRequest::none) {
        waitForEvents(std::chrono::milliseconds(100), false);
        woken_ = false;
        if (needsRedraw() || screen_.isDirty()) present();
    }
}

void DesktopHost::tellBeforeClosing(std::string_view text) {
    if (inputRedirected() || pendingEndRequest() != EndRequest::none) return;
    showMessageBox(std::string(text));
}

DesktopHost::Clock::duration DesktopHost::frameLength() const {
    return std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(framePeriodSeconds()));
}

// From now to the moment the session clock first reads `sessionMs`, rounded up (a little
// late the millisecond is due, a little early it is not), the longest wait at most.
DesktopHost::Clock::duration DesktopHost::untilClock(long long sessionMs) const {
    const std::chrono::duration<double, std::milli> at(std::ceil(static_cast<double>(sessionMs) / rate_));
    const Clock::duration until = clockStart_ + std::chrono::ceil<Clock::duration>(at) - Clock::now();
    return std::clamp<Clock::duration>(until, Clock::duration::zero(), std::chrono::milliseconds(PassPacer::longestWaitMs));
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
