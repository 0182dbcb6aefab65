#include "recorder/recording_pacing.h"

#include <cmath>

#include "recorder/recording_loop.h"
#include "recorder/recording_time.h"

namespace skv {

namespace {

// The status line's seconds change at least once a second, so an event is always found
// well inside this; a search that finds none wakes at its end, which is merely early.
constexpr long long searchHundredths = 200;

}  // namespace

ClockView clockViewAt(const ProgramState& p, long long hundredths) {
    const RecorderState& r = p.recorder;
    const Single clock = Keyboard::clockAt(hundredths);
    return ClockView{minuteSecondsAt(r, clock) > 60, statusTime(recordingSeconds(r, clock)), penColumnAt(p, clock),
                     sessionOverAt(p, clock)};
}

NextPass nextRecordingPass(const ProgramState& p, RecordingPacing& pacing, long long reading, bool rolled) {
    const RecorderState& r = p.recorder;
    const ClockView view = clockViewAt(p, reading);
    const bool viewChanged = pacing.lastView != view;
    pacing.lastView = view;
    const bool workLeft = pacing.keyTaken || rolled || viewChanged || pacing.penReading != reading ||
                          r.penX != r.prevPenX || sweepEndDue(r);
    if (workLeft) return NextPass::now();
    long long same = reading, differs = reading + searchHundredths;
    if (clockViewAt(p, differs) == view) return NextPass::atClock(differs);
    while (differs - same > 1) {
        const long long middle = same + (differs - same) / 2;
        (clockViewAt(p, middle) == view ? same : differs) = middle;
    }
    return NextPass::atClock(differs);
}

}  // namespace skv
