#include "recorder/recording_pacing.h"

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
                     penColumnAt(p, reading), sessionOverAt(p, reading)};
}

NextPass nextRecordingPass(const ProgramState& p, const RecordingPacing& pacing, std::int64_t reading) {
    const RecorderState& r = p.recorder;
    if (pacing.keyTaken || r.penX != r.prevPenX || sweepEndDue(r)) return NextPass::now();
    const ClockView view = clockViewAt(p, reading);
    std::int64_t same = reading, differs = reading + searchHundredths;
    if (clockViewAt(p, differs) == view) return NextPass::atClock(differs);
    while (differs - same > 1) {
        const std::int64_t middle = same + (differs - same) / 2;
        (clockViewAt(p, middle) == view ? same : differs) = middle;
    }
    return NextPass::atClock(differs);
}

}  // namespace skv
