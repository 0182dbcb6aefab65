// The command line's numbers, taken in the log's own strict forms: plain digits, no sign,
// blank, exponent or hexadecimal, and seconds to the millisecond as the logs keep them.
// Each is a CLI11 validator, so the option that uses it names itself in the message.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "readers/commands/cli_forward.h"

namespace skv {

// A billion seconds (some 31 years) is past any recording.
constexpr std::int64_t largestOptionMs = 1'000'000'000'000;

// "60", "0.25", "1.500" as milliseconds: digits, and at most three decimals (zeros past
// the third say nothing finer and are taken). Nothing for any other text.
std::optional<std::int64_t> secondsOptionMs(std::string_view text);

// Digits with an optional fraction ("1.5", "30"), above 0 and at most `most`.
std::optional<double> positiveDecimal(std::string_view text, double most);

// Turns seconds into whole milliseconds, `leastMs` to largestOptionMs.
CLI::Validator secondsInMilliseconds(std::int64_t leastMs);

// A whole number as the log writes one, `least` to `most`.
CLI::Validator wholeNumber(long long least, long long most);

// A number above 0 and at most `most`, with an optional fraction, of `unit`s.
CLI::Validator positiveNumber(double most, const std::string& unit);

// A number as the log writes one, 0 or more, with an optional fraction ("12", "10.5"),
// kept as written.
CLI::Validator plainNumber();

// Declares an option in seconds kept as milliseconds in `ms`. With a default, `defaultText`
// (as a user would write it) sets `ms` and is shown in the help.
CLI::Option* addSecondsOption(CLI::App& command, const std::string& name, std::int64_t& ms, std::int64_t leastMs,
                              const std::string& description, const std::string& defaultText = "");

}  // namespace skv
