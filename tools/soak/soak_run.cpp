// Soak run on the script host: many virtual hours of recording with a response every
// half second on alternating curves, a marker every minute, a pause every ten minutes,
// starting before midnight. Reports the stack depth and resident memory at every pause,
// and the final status line; fails when either grows after the first hour or a count
// is wrong.
//   skalventor_soak [HOURS]   (default 24)
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "host/script/script_host.h"
#include "program/driver.h"
#include "screen_reader.h"

namespace {

long residentKiB() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
    return -1;
}

}  // namespace

int main(int argc, char** argv) {
    const int hours = argc > 1 ? std::atoi(argv[1]) : 24;
    const int minutes = hours * 60;
    std::string script = "clock 23:00:00.00\nkey enter\nkey space\ntype 1\nkey enter\ntype 0\nkey enter\n"
                         "wait 0.01\nkey enter\n";
    for (int minute = 0; minute < minutes; ++minute) {
        for (int half = 0; half < 120; ++half) {
            script += (half % 2 ? "type x\n" : "type s\n");
            if (half == 60) script += minute % 2 ? "type m\n" : "type f\n";
            script += "wait 0.5\n";
        }
        if (minute % 10 == 9) script += "type p\nwait 0.5\nshot pause\nwait 2\nkey enter\n";
    }
    script += "wait 0.2\nshot end\n";

    skv::ScriptHost host(skv::parseScript(script));
    const char* stackBase = reinterpret_cast<const char*>(&script);
    long firstHourStack = 0, maxStack = 0, firstHourRss = 0, maxRss = 0;
    int pauses = 0;
    std::string finalStatus;
    host.setShotObserver([&](const std::string& name, const skv::Screen& screen) {
        char here = 0;
        long depth = stackBase - &here;
        long rss = residentKiB();
        if (name == "end") {
            finalStatus = skv::test::rowText(screen, 26, 16, 1, 74);
            return;
        }
        ++pauses;
        if (pauses <= 6) {
            firstHourStack = std::max(firstHourStack, depth);
            firstHourRss = std::max(firstHourRss, rss);
        }
        maxStack = std::max(maxStack, depth);
        maxRss = std::max(maxRss, rss);
        if (pauses % 36 == 0)
            std::printf("%5d min recorded: stack %ld bytes, resident %ld KiB\n", pauses * 10, depth, rss);
    });
    int code = skv::runProgram(host);
    const long responses = minutes * 60L;
    std::printf("virtual time %.1f h, return code %d, pauses %d\n", host.elapsedMs() / 3.6e6, code, pauses);
    std::printf("stack: first hour %ld, whole run %ld bytes\n", firstHourStack, maxStack);
    std::printf("resident: first hour %ld, whole run %ld KiB\n", firstHourRss, maxRss);
    std::printf("status line: %s\n", finalStatus.c_str());
    const std::string counts = "s = " + std::to_string(responses) + " x = " + std::to_string(responses);
    // A minute rolls over only past 60 s, so the minutes shown may trail the script by one.
    const int shownMinutes = finalStatus.rfind("Min =", 0) == 0 ? std::atoi(finalStatus.c_str() + 5) : -1;
    bool ok = code == 0 && maxStack == firstHourStack && maxRss <= firstHourRss + 1024 &&
              finalStatus.find(counts) != std::string::npos && shownMinutes >= minutes - 2 &&
              shownMinutes <= minutes;
    std::printf("%s\n", ok ? "soak run passed" : "soak run FAILED");
    return ok ? 0 : 1;
}
