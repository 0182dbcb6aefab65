// The start row's detail: `name=value` fields parted by ";", where a value writes ";" and
// "%" as %3B and %25. Read strictly: the run settings must be answers the two questions
// would have taken, and give the minutes and Y step the row names.
#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "console/basic_numbers.h"
#include "log/log_row.h"

namespace skv {

struct LogError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct StartSettings {
    std::string version;
    std::string minutesEntered;  // as typed, UTF-8
    Single minutes = 1;
    std::string yStepEntered;
    std::int16_t yStep = 0;
    std::string timeOfDay;       // HH:MM:SS.CC
    std::string subject, note, observer, phase;  // empty when not given
};

// Throws LogError (a message without the line) for a detail the program could not write.
StartSettings readStartSettings(std::string_view detail);

// A field of the start row's detail ("minutes_entered", "subject" ...), or nothing.
std::optional<std::string> startField(const LogRow& start, std::string_view name);

}  // namespace skv
