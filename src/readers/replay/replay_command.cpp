// The replay command: the chart drawn again from its log.
#include <CLI/CLI.hpp>

#include <cmath>
#include <iostream>
#include <memory>

#include "host/system/shown_text.h"
#include "host/system/utf8_path.h"
#include "readers/commands/command_args.h"
#include "readers/commands/commands.h"
#include "readers/commands/number_options.h"
#include "readers/replay/replay.h"
#include "readers/rows/counted.h"
#include "readers/timeline/decimal_text.h"

namespace skv {

namespace {

struct ReplayCall {
    std::string log, skv, png;
    std::int64_t untilMs = 0;
    // Kept so that count() can tell a given "--until 0" from no --until at all, as untilMs is 0 in
    // both cases.
    const CLI::Option* until = nullptr;
};

// Gives the command's exit status: 0 for a replay that agrees with its log, 1 when the log cannot
// be read or the chart cannot be written, and replayMismatchStatus when a chart was written but
// some events disagreed with the log.
int replayLog(const ReplayCall& call) {
    try {
        LogReader reader{pathFromUtf8(call.log)};
        ReplayOutput output;
        if (!call.skv.empty()) output.skv = pathFromUtf8(call.skv);
        if (!call.png.empty()) output.png = pathFromUtf8(call.png);
        std::optional<double> until;
        if (call.until->count() > 0) until = static_cast<double>(call.untilMs) / 1000;
        const ReplayResult result = replaySession(reader, until, output);
        noteTornLine(call.log, reader.tornLine());
        if (result.untilClamped)
            std::cerr << "skalventor: " << shownText(call.log) << ": --until lies past "
                      << (result.sessionOver ? "the end of the fixed-length session" : "the last event")
                      << "; the chart is drawn as it stood at " << secondsText(std::llround(result.until * 1000)) << " s\n";
        // Tested before the mismatches, so a run with both reports only the failed write and
        // returns 1.
        if (!result.writeFailure.empty()) {
            // The option group lets exactly one of the two paths be set, so without an skv path it
            // was the PNG that failed.
            std::cerr << "skalventor: cannot write " << shownText(output.skv ? call.skv : call.png) << ": "
                      << result.writeFailure << "\n";
            return 1;
        }
        if (result.penMismatches > 0) {
            std::cerr << "skalventor: " << shownText(call.log) << ": the replay cannot match its log at "
                      << counted(result.penMismatches, "event", "events") << " (" << shownText(result.firstMismatch)
                      << "); the chart written is not the one recorded\n";
            return replayMismatchStatus;
        }
        return 0;
    } catch (const LogError& e) {
        const std::string what = e.what();
        std::cerr << "skalventor: " << shownText((what.rfind(call.log, 0) == 0 ? "" : call.log + ": ") + what) << "\n";
        return 1;
    }
}

std::function<int()> declareReplay(CLI::App& command) {
    // The options keep references into this object and fill it when the command line is parsed,
    // after this function has returned. The callback shares its ownership, so it has to be kept at
    // least that long.
    auto call = std::make_shared<ReplayCall>();
    command.add_option("LOG.csv", call->log, "the session log")->required()->check(notEmpty("a file name"));
    call->until = addSecondsOption(command, "--until", call->untilMs, 0,
                                   "the recording time to draw the chart at (by default the log's end)");
    CLI::Option_group* picture = command.add_option_group("Picture, one of");
    CLI::Option* skv = picture->add_option("--skv", call->skv, "the chart as a saved .skv picture")
                           ->type_name("FILE")
                           ->check(notEmpty("a file name"));
    CLI::Option* png = picture->add_option("--png", call->png, "the chart's region as a PNG picture")
                           ->type_name("FILE")
                           ->check(notEmpty("a file name"));
    skv->excludes(png);
    // Exactly one picture option must be given: a command line with neither is refused at parsing,
    // before any log is opened.
    picture->require_option(1);
    return [call] { return replayLog(*call); };
}

}  // namespace

const LogCommandWord replayWord{"replay", "draw the chart again from a log, as it stood at --until", declareReplay};

}  // namespace skv
