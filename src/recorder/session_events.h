// The recorder's events as rows of the session log. Each is called once the event has
// been drawn, from the state change that made it: a count raised, a pause begun.
#pragma once

#include <string>
#include <string_view>

#include "console/runtime_error.h"
#include "state/program_state.h"

namespace skv {

// After the run settings: opens the log with the session's start row.
void logStart(ProgramState& p, const std::string& minutesTyped, const std::string& yStepTyped);
// One event; `pen` names the curve and its count. Pause, save and end reach the disk at once.
// `at` is the event's time when it is not the last key poll's (a save, the end).
void logEvent(ProgramState& p, std::string_view event, std::string detail = {}, const CurvePen* pen = nullptr,
              const TimeOfDay* at = nullptr);
// A key read while recording or paused that is no command there.
void logKey(ProgramState& p, std::string_view key);
void logEnd(ProgramState& p, const ProgramEnd& end);
// The title says so once a pen has left the top of the chart.
void noteChartFull(ProgramState& p);

// A value in a detail of fields ("minutes=1;chart=a.skv"): ";" parts the fields, so it and
// "%" are written as %3B and %25.
std::string fieldValue(std::string_view text);

// The end's cause as the log names it.
std::string endCauseText(const ProgramEnd& end);

}  // namespace skv
