#include "recorder/recording_pacing.h"

#include <algorithm>

#include "recorder/recording_loop.h"
#include "recorder/recording_time.h"

namespace skv {

namespace {

// The status line's seconds change at least once a second, so an event is always found
// well inside this; a search that finds none wakes at its end, which is merely early.
constexpr std::int64_t searchHundredths = 200;

}  // namespace

ClockView clockViewAt(const ProgramState& p, std::int64_t reading) {
    const RecorderState& r = p.recorder;
    return ClockView{minuteSecondsAt(r, reading) > 60, statusTime(recordingSeconds(r, reading)),
                     penColumnAt(p, reading)};
}

namespace {

// The first reading after `reading` at which a pass would differ, or the search's end.
std::int64_t firstDifferingReading(const ProgramState& p, std::int64_t reading) {
    const ClockView view = clockViewAt(p, reading);
    std::int64_t same = reading, differs = reading + searchHundredths;
    if (clockViewAt(p, differs) == view) return differs;
    while (differs - same > 1) {
        const std::int64_t middle = same + (differs - same) / 2;
        (clockViewAt(p, middle) == view ? same : differs) = middle;
    }
    return differs;
}

}  // namespace

NextPass nextRecordingPass(const ProgramState& p, const RecordingPacing& pacing, std::int64_t reading) {
    const RecorderState& r = p.recorder;
    if (pacing.keyTaken || r.penX != r.prevPenX || sweepEndDue(r)) return NextPass::now();
    long long wakeMs = sessionMsAtHundredths(p.host.sessionStart(), firstDifferingReading(p, reading));
    if (p.session.fixed()) wakeMs = std::min(wakeMs, sessionEndMs(p));
    return NextPass::atClock(wakeMs);
}

}  // namespace skv
