/*
 * Turns the start row's detail into settings and refuses one that contradicts itself. The text is
 * first split into unescaped fields with unique names; readStartSettings then looks up the
 * required and optional ones, converts the typed answers again and compares the results with the
 * minutes and Y step logged beside them. Fields with unknown names are ignored, provided they are
 * well formed. startField shares the splitting but none of the checks on values.
 */
#include "readers/rows/start_settings.h"

#include <algorithm>
#include <vector>

#include "console/input_conversion.h"
#include "host/devices/cp865.h"
#include "readers/rows/log_fields.h"
#include "state/recorder_state.h"

namespace skv {

namespace {

// The line input's lines are at most this long.
constexpr std::size_t maxTypedBytes = 255;

// The name points into the detail being split, so that text must outlive the fields; the value is
// a copy of its own, since unescaping can change it.
struct Field {
    std::string_view name;
    std::string value;
};

[[noreturn]] void fail(const std::string& message) { throw LogError("the start row's " + message); }

// A value for a message: as it is, but cut short.
std::string shown(std::string_view value) {
    return "'" + std::string(value.substr(0, 40)) + (value.size() > 40 ? "...'" : "'");
}

// Nothing when a "%" starts no escape the writer makes.
std::optional<std::string> unescaped(std::string_view raw) {
    // One pass from left to right, so what an escape yields is not read again: "%253B" gives
    // "%3B", not ";". Lower-case "%3b" is refused.
    std::string value;
    for (std::size_t i = 0; i < raw.size(); ++i) {
        if (raw[i] != '%') {
            value += raw[i];
        } else if (raw.substr(i, 3) == "%25" || raw.substr(i, 3) == "%3B") {
            value += raw[i + 1] == '2' ? '%' : ';';
            i += 2;
        } else {
            return std::nullopt;
        }
    }
    return value;
}

// Throws for a field without a name or "=", a broken escape or a name given twice.
std::vector<Field> splitFields(std::string_view detail) {
    std::vector<Field> fields;
    while (!detail.empty()) {
        // Without a further ";" find returns npos, and min makes the field run to the end. One ";"
        // at the very end is accepted, but an empty field between two of them fails for want of
        // "=".
        const std::size_t end = std::min(detail.find(';'), detail.size());
        const std::string_view field = detail.substr(0, end);
        detail.remove_prefix(std::min(end + 1, detail.size()));
        const std::size_t eq = field.find('=');
        if (eq == 0 || eq == std::string_view::npos) fail("detail has " + shown(field) + ", no name=value field");
        const std::string_view name = field.substr(0, eq);
        const std::optional<std::string> value = unescaped(field.substr(eq + 1));
        if (!value) fail(std::string(name) + " has a % that starts no %25 or %3B");
        for (const Field& f : fields)
            if (f.name == name) fail(std::string(name) + " is given twice");
        fields.push_back({name, *value});
    }
    return fields;
}

const std::string* find(const std::vector<Field>& fields, std::string_view name) {
    for (const Field& f : fields)
        if (f.name == name) return &f.value;
    return nullptr;
}

// The reference points into `fields`, so it holds only as long as that vector is left unchanged.
const std::string& need(const std::vector<Field>& fields, const char* name) {
    const std::string* value = find(fields, name);
    if (!value) fail(std::string("detail lacks its ") + name);
    return *value;
}

// The answer as the line input had it: code page bytes of a line it could take.
double typedNumber(const std::string& typed, const char* name, NumberKind kind) {
    // Converting back must give the same text, which catches characters that code page 865 does
    // not have. The length limit counts code page bytes, not UTF-8 ones: an "é" is one byte here.
    const std::string bytes = utf8ToCp865(typed);
    const NumberResult result = convertNumber(bytes, kind);
    if (cp865ToUtf8(bytes) != typed || bytes.size() > maxTypedBytes || result.status != ConversionStatus::ok)
        fail(std::string(name) + " " + shown(typed) + " is no answer the question takes");
    return result.value;
}

}  // namespace

StartSettings readStartSettings(std::string_view detail) {
    const std::vector<Field> fields = splitFields(detail);
    StartSettings s;
    s.version = need(fields, "version");
    s.minutesEntered = need(fields, "minutes_entered");
    s.yStepEntered = need(fields, "y_step_entered");
    s.timeOfDay = need(fields, "time_of_day");
    if (const std::string* v = find(fields, "subject")) s.subject = *v;
    if (const std::string* v = find(fields, "note")) s.note = *v;
    if (const std::string* v = find(fields, "observer")) s.observer = *v;
    if (const std::string* v = find(fields, "phase")) s.phase = *v;

    const std::string& minutes = need(fields, "minutes");
    const std::optional<Single> m = singleField(minutes);
    if (!m || *m < 1 || *m > maxSweepMinutes) fail("minutes " + shown(minutes) + " is no sweep length of the recorder");
    s.minutes = *m;
    const auto typedMinutes = static_cast<Single>(typedNumber(s.minutesEntered, "minutes_entered", NumberKind::single));
    // Answers outside the range are pulled to its nearest end, not refused: 0 typed must come with
    // minutes 1.
    if (std::clamp(typedMinutes, Single{1}, maxSweepMinutes) != s.minutes)
        fail("minutes " + minutes + " does not follow from minutes_entered " + shown(s.minutesEntered));

    const std::string& yStep = need(fields, "y_step");
    const std::optional<long long> y = wholeField(yStep, -32768, 32767);
    if (!y) fail("y_step " + shown(yStep) + " is no Y step of the recorder");
    s.yStep = static_cast<std::int16_t>(*y);
    if (typedNumber(s.yStepEntered, "y_step_entered", NumberKind::int16) != s.yStep)
        fail("y_step " + yStep + " does not follow from y_step_entered " + shown(s.yStepEntered));

    if (!isTimeOfDay(s.timeOfDay)) fail("time_of_day " + shown(s.timeOfDay) + " is not of the form HH:MM:SS.CC");
    return s;
}

// A detail that cannot be split gives nothing, just like a missing field, even when the field
// asked for stands before the broken part.
std::optional<std::string> startField(const LogRow& start, std::string_view name) {
    try {
        for (Field& f : splitFields(start.detail))
            if (f.name == name) return std::move(f.value);
    } catch (const LogError&) {
    }
    return std::nullopt;
}

}  // namespace skv
