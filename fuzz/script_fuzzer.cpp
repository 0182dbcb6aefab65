// Arbitrary bytes through the automation script reader: an error names its line, and a
// script it takes holds only what its commands can make.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "host/script/script.h"

namespace {

void check(bool condition) {
    if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    skv::Script script;
    try {
        script = skv::parseScript(text);
    } catch (const skv::ScriptError& e) {
        check(std::string_view(e.what()).rfind("script line ", 0) == 0);
        return 0;
    }
    const skv::TimeOfDay& s = script.start;
    check(s.hours >= 0 && s.hours < 24 && s.minutes >= 0 && s.minutes < 60 && s.seconds >= 0 && s.seconds < 60 &&
          s.hundredths >= 0 && s.hundredths < 100 && s.milliseconds == s.hundredths * 10);
    for (const skv::ScriptStep& step : script.steps) {
        switch (step.kind) {
            case skv::ScriptStep::Kind::wait: check(step.waitMs >= 0 && step.waitMs <= 10'000'000'000LL); break;
            case skv::ScriptStep::Kind::shot: check(!step.file.empty()); break;
            case skv::ScriptStep::Kind::keys:
                for (const skv::HostKey& key : step.keys) check(key.bytes.size() <= 2 && (key.bytes.size() > 0 || key.ctrlBreak));
                break;
            case skv::ScriptStep::Kind::capsLock: break;
            // Time in which no pass runs is a replay's own step; no script line makes one.
            case skv::ScriptStep::Kind::skip: check(false); break;
        }
    }
    return 0;
}
