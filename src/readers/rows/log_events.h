// The events and curves a session log's rows name, as the reader and its rules tell them apart.
#pragma once

#include <optional>
#include <string_view>

namespace skv {

enum class LogEvent { start, response, marker, pause, resume, sweep, save, saveFailed, saveCancelled, key, sessionOver, end };

// The event a row's event field names; nothing for any other text.
std::optional<LogEvent> logEventNamed(std::string_view name);

// The curve a row's curve field names; its value is the curve's index, black first.
enum class LogCurve { none = -1, black = 0, red = 1 };

// The curve the text names; nothing for any text but black, red or none. Inline: every
// row asks.
constexpr std::optional<LogCurve> logCurveNamed(std::string_view name) {
    if (name.empty()) return LogCurve::none;
    if (name == "black") return LogCurve::black;
    if (name == "red") return LogCurve::red;
    return std::nullopt;
}
// Black 0, red 1; a curve, not none.
constexpr int curveIndex(LogCurve curve) { return static_cast<int>(curve); }

}  // namespace skv
