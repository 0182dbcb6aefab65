// A script host that keeps the system console's terminal copy for the test to read, and
// can stand for a keyboard (input not redirected) where a test needs one.
#pragma once

#include <string>
#include <string_view>

#include "host/script/script_host.h"

namespace skv::test {

class CaptureHost : public ScriptHost {
public:
    explicit CaptureHost(std::string_view script = "", bool redirected = true)
        : ScriptHost(parseScript(script)), redirected_(redirected) {}

    void consoleText(std::string_view text) override { terminal += text; }
    bool inputRedirected() const override { return redirected_; }

    std::string terminal;

private:
    bool redirected_;
};

}  // namespace skv::test
