// The recorder's events as rows of the session log. Each is called once the event has
// been drawn, from the state change that made it: a count raised, a pause begun.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "console/runtime_error.h"
#include "state/program_state.h"

namespace skv {

// After the run settings: opens the log with the session's start row.
void logStart(ProgramState& p, const std::string& minutesTyped, const std::string& yStepTyped);
// One event; `pen` names the curve and its count. Pause, save and end reach the disk at once.
// The event's time is the pass's session millisecond, or `atMs` for an event that fell due
// before the pass that noticed it (a sweep end).
void logEvent(ProgramState& p, std::string_view event, std::string detail = {}, const CurvePen* pen = nullptr,
              std::optional<long long> atMs = std::nullopt);
// A key read while recording or paused that is no command there.
void logKey(ProgramState& p, std::string_view key, std::optional<long long> atMs = std::nullopt);
void logEnd(ProgramState& p, const ProgramEnd& end);
// The title says so once a pen has left the top of the chart.
void noteChartFull(ProgramState& p);

// A value in a detail of fields ("minutes=1;chart=a.skv"): ";" parts the fields, so it and
// "%" are written as %3B and %25.
std::string fieldValue(std::string_view text);

// A number as the log's details give it: nine significant digits, no trailing zeros.
std::string numberText(double value);

// The end's cause as the log names it.
std::string endCauseText(const ProgramEnd& end);

}  // namespace skv
