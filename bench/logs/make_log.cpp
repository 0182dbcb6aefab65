// Writes a session log for measuring the readers: the real recorder on the script host,
// from 23:00 on, a response every GAP_MS on alternating curves, a marker every minute, a
// pause with a test text every ten minutes, one-minute sweeps, until HOURS of recording.
// The keys are made as the virtual clock reaches them, so any length costs no memory.
//   skalventor_make_log HOURS GAP_MS FILE
#include <cstdio>
#include <cstdlib>
#include <deque>

#include "host/script/script_host.h"
#include "log/session_log.h"
#include "program/driver.h"

namespace {

skv::ScriptStep keys(const char* text) {
    skv::ScriptStep step;
    for (const char* c = text; *c; ++c) step.keys.push_back(skv::HostKey{std::string(1, *c)});
    return step;
}

skv::ScriptStep wait(long long ms) {
    skv::ScriptStep step;
    step.kind = skv::ScriptStep::Kind::wait;
    step.waitMs = ms;
    return step;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: skalventor_make_log HOURS GAP_MS FILE\n");
        return 2;
    }
    const long long recordMs = std::atoll(argv[1]) * 3'600'000LL;
    const long long gapMs = std::max(2LL, std::atoll(argv[2]));
    skv::ScriptHost host(skv::parseScript("clock 23:00:00.00\nkey enter\nkey space\ntype 1\nkey enter\ntype 0\n"
                                          "key enter\nwait 0.01\nkey enter\n"));
    long long recorded = 0, nextMarker = 60'000, nextPause = 600'000;
    bool black = true, ended = false;
    std::deque<skv::ScriptStep> steps;
    host.setStepSource([&]() -> std::optional<skv::ScriptStep> {
        if (steps.empty() && !ended) {
            if (recorded >= recordMs) {
                steps.push_back(keys("\x1b"));
                ended = true;
            } else {
                steps.push_back(keys(black ? "s" : "x"));
                black = !black;
                if (recorded >= nextMarker) {
                    steps.push_back(keys(nextMarker / 60'000 % 2 ? "f" : "m"));
                    nextMarker += 60'000;
                }
                if (recorded >= nextPause) {
                    steps.push_back(keys("p"));
                    steps.push_back(wait(500));
                    steps.push_back(keys("l"));
                    steps.push_back(wait(1500));
                    steps.push_back(keys("\r"));
                    nextPause += 600'000;
                }
                steps.push_back(wait(gapMs));
                recorded += gapMs;
            }
        }
        if (steps.empty()) return std::nullopt;
        skv::ScriptStep step = std::move(steps.front());
        steps.pop_front();
        return step;
    });
    skv::LogOptions log;
    log.enabled = true;
    log.file = argv[3];
    log.version = "bench";
    return skv::runProgram(host, log);
}
