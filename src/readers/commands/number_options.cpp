/*
 * Checks and converts numbers given on the command line, written as plain decimals without sign or
 * exponent. plainDecimal settles the form of a decimal, secondsOptionMs and positiveDecimal turn
 * it into a value, and the validators wrap these and pick the message that fits the refusal. The
 * seconds validator also rewrites the text as milliseconds, which is why addSecondsOption attaches
 * it as a transform and not as a check.
 */
#include "readers/commands/number_options.h"

#include <CLI/CLI.hpp>

#include <charconv>
#include <cmath>

#include "readers/rows/log_fields.h"
#include "readers/timeline/decimal_text.h"

namespace skv {

namespace {

// Digits with no sign and no leading zero, then optionally a point and at least one digit:
// the whole part and the fraction's digits.
struct Decimal {
    // Both point into the caller's text and are valid only while it lives.
    std::string_view whole, fraction;
};

std::optional<Decimal> plainDecimal(std::string_view text) {
    // Without a point the whole text is the whole part and the fraction is empty. An empty
    // fraction is therefore refused only after a point: "5" passes, "5." does not.
    const std::size_t point = text.find('.');
    const std::string_view whole = text.substr(0, point);
    const std::string_view fraction = point == std::string_view::npos ? std::string_view{} : text.substr(point + 1);
    if (!wholeField(whole, 0, 999'999'999'999'999'999)) return std::nullopt;
    if (point != std::string_view::npos && (fraction.empty() || fraction.find_first_not_of("0123456789") != fraction.npos))
        return std::nullopt;
    return Decimal{whole, fraction};
}

std::string inQuotes(const std::string& text) { return "'" + text + "'"; }

}  // namespace

std::optional<std::int64_t> secondsOptionMs(std::string_view text) {
    const std::optional<Decimal> d = plainDecimal(text);
    // Past the third decimal only zeros may follow: 0.2500 is taken as 250 ms, 0.2501 is refused.
    // For a shorter fraction the search starts beyond its end and finds nothing.
    if (!d || d->fraction.find_first_not_of('0', 3) != std::string_view::npos) return std::nullopt;
    std::string milliseconds(d->fraction.substr(0, 3));
    // Filled on the right, so the 5 of 0.5 becomes 500 and not 005.
    milliseconds.resize(3, '0');
    // Written as the log writes seconds, the log's own reading takes it.
    const auto ms = millisecondsField(std::string(d->whole) + "." + milliseconds, largestOptionMs);
    if (!ms) return std::nullopt;
    return *ms;
}

std::optional<double> positiveDecimal(std::string_view text, double most) {
    // std::from_chars alone would also take forms such as "1e3" or "inf", so the form is checked
    // first.
    if (!plainDecimal(text)) return std::nullopt;
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size() || !(value > 0) || value > most) return std::nullopt;
    return value;
}

CLI::Validator secondsInMilliseconds(std::int64_t leastMs) {
    return CLI::Validator(
        [leastMs](std::string& text) -> std::string {
            if (const auto ms = secondsOptionMs(text)) {
                if (*ms < leastMs) return inQuotes(text) + " is under " + secondsFixed(leastMs) + " s";
                // The option's variable is a whole number of milliseconds, so CLI11 must be handed
                // "250" for 0.25.
                text = std::to_string(*ms);
                return {};
            }
            // From here on the conversion has failed. Too many decimals are reported first; any
            // other plain decimal is reported as too large, and the rest as no number at all.
            if (const auto d = plainDecimal(text); d && d->fraction.size() > 3)
                return inQuotes(text) + " is finer than the logs' milliseconds: give at most three decimals";
            if (plainDecimal(text))
                return inQuotes(text) + " is over " + std::to_string(largestOptionMs / 1000) + " s";
            return inQuotes(text) + " is not a number of seconds (digits, and up to three decimals, as in 0.25)";
        },
        "", "seconds to the millisecond");
}

CLI::Validator wholeNumber(long long least, long long most) {
    return CLI::Validator(
        [least, most](std::string& text) -> std::string {
            if (wholeField(text, least, most)) return {};
            return inQuotes(text) + " is not a whole number from " + std::to_string(least) + " to " + std::to_string(most) +
                   " (digits only)";
        },
        "", "whole number");
}

CLI::Validator positiveNumber(double most, const std::string& unit) {
    return CLI::Validator(
        [most, unit](std::string& text) -> std::string {
            if (positiveDecimal(text, most)) return {};
            // HUGE_VAL lifts the limit, so a number that passes now was refused only for its size.
            // The message shows the limit cut to a whole number.
            if (positiveDecimal(text, HUGE_VAL))
                return inQuotes(text) + " is over " + std::to_string(static_cast<long long>(most)) + " " + unit;
            return inQuotes(text) + " is not a number of " + unit + " above 0 (digits, and a fraction if need be, as in 1.5)";
        },
        "", "positive number");
}

CLI::Validator plainNumber() {
    // Unlike positiveNumber, this accepts 0 and sets no limit of its own beyond the one in
    // plainDecimal.
    return CLI::Validator(
        [](std::string& text) -> std::string {
            if (plainDecimal(text)) return {};
            return inQuotes(text) + " is not a number, 0 or more (digits, and a fraction if need be, as in 10.5)";
        },
        "", "number");
}

CLI::Option* addSecondsOption(CLI::App& command, const std::string& name, std::int64_t& ms, std::int64_t leastMs,
                              const std::string& description, const std::string& defaultText) {
    CLI::Option* option =
        command.add_option(name, ms, description)->type_name("SECONDS")->transform(secondsInMilliseconds(leastMs));
    // run_callback_for_default has to precede default_val, so that the default passes through the
    // same conversion and is stored in ms. defaultText is thus in seconds: "10" stores 10,000.
    if (!defaultText.empty()) option->run_callback_for_default()->default_val(defaultText);
    return option;
}

}  // namespace skv
