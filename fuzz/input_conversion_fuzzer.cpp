// Feeds arbitrary bytes to both line conversions, for both number kinds, and checks what
// must hold for any line: no exception, values stored to their kind, the two kinds agreeing
// on syntax and on roughly the same value, and text taken from the line unchanged.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "console/input_conversion.h"

namespace {

void check(bool condition) {
    if (!condition) std::abort();
}

void checkNumbers(std::string_view line) {
    using skv::ConversionStatus;
    auto whole = skv::convertNumber(line, skv::NumberKind::int16);
    auto single = skv::convertNumber(line, skv::NumberKind::single);

    for (const auto& result : {whole, single}) {
        if (result.status != ConversionStatus::ok) check(result.value == 0);
    }
    // Whether a line is a number at all cannot depend on the kind asked for.
    check((whole.status == ConversionStatus::redo) == (single.status == ConversionStatus::redo));

    if (whole.status == ConversionStatus::ok) {
        check(whole.value == std::trunc(whole.value));
        check(whole.value >= -32768 && whole.value <= 32767);
    }
    if (single.status == ConversionStatus::ok) {
        check(std::isfinite(single.value));
        check(single.value == static_cast<double>(static_cast<float>(single.value)));
    }
    // Both round the same typed value: at most half a unit apart, plus the float's own error.
    if (whole.status == ConversionStatus::ok && single.status == ConversionStatus::ok) {
        check(std::fabs(single.value - whole.value) <= 0.5 + std::fabs(single.value) * 0x1p-23);
    }
    if (single.status == ConversionStatus::overflow) check(whole.status == ConversionStatus::overflow);
    if (whole.status == ConversionStatus::overflow && single.status == ConversionStatus::ok) {
        check(std::fabs(single.value) >= 32767);
    }
}

void checkText(std::string_view line) {
    auto result = skv::convertText(line);
    check(result.status == skv::ConversionStatus::ok || result.status == skv::ConversionStatus::redo);
    bool hasComma = line.find(',') != std::string_view::npos;
    bool hasQuote = line.find('"') != std::string_view::npos;
    if (!hasComma && !hasQuote) check(result.status == skv::ConversionStatus::ok);
    if (result.status != skv::ConversionStatus::ok) {
        check(result.text.empty());
        return;
    }
    check(line.find(result.text) != std::string_view::npos);
    if (result.text.find('"') == std::string::npos) {
        // Quoting a text that holds no quote gives it back as it was.
        auto quoted = skv::convertText("\"" + result.text + "\"");
        check(quoted.status == skv::ConversionStatus::ok && quoted.text == result.text);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view line(reinterpret_cast<const char*>(data), size);
    checkNumbers(line);
    checkText(line);
    return 0;
}
