// skalventor: a cumulative response recorder. With no arguments it opens its window;
// --headless --script FILE runs it on the script host for automation and tests.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "console/runtime_error.h"
#include "host/script/script_host.h"
#include "host/system/end_requests.h"
#include "host/system/name_rule.h"
#include "host/system/process_start.h"
#include "host/system/shown_text.h"
#include "host/system/utf8_path.h"
#include "host/window_host.h"
#include "log/start_texts.h"
#include "program/documents_folder.h"
#include "program/driver.h"
#include "readers/commands/commands.h"
#include "readers/figure/figure_render.h"

namespace {

constexpr const char* usage =
    "Usage: skalventor [--mute] [--fullscreen] [--log FILE | --no-log] [--subject TEXT] [--note TEXT]\n"
    "                  [--observer NAME] [--session-minutes M] [--documents-folder]\n"
    "       skalventor --headless --script FILE [--wav FILE] [--every-pass] [--log FILE]\n"
    "                  [--observer NAME] [--session-minutes M]\n"
    "       skalventor replay LOG.csv [--until SECONDS] (--skv FILE | --png FILE)\n"
    "       skalventor summary LOG.csv [--bin SECONDS] [--csv]\n"
    "       skalventor plot LOG.csv [LOG.csv ...] --out FILE.(svg|pdf|png) [--from S] [--to S]\n"
    "                       [--reset N] [--size WxH] [--mono] [--title TEXT]\n"
    "                       [--label black=TEXT] [--label red=TEXT] [--caption full|short|none]\n"
    "       skalventor export LOG.csv --bids DIR [--participant LABEL] [--task NAME]\n"
    "                         [--session LABEL] [--acq LABEL] [--run N] [--species NAME]\n"
    "                         [--strain NAME] [--sex male|female|other] [--age N]\n"
    "                         [--age-unit year|month|week|day] [--author NAME]...\n"
    "       skalventor agree A.csv B.csv [--bin SECONDS] [--window SECONDS]\n"
    "                        [--align recording|clock]\n"
    "                        [--bins | --csv [--table measures|unmatched|bins]]\n"
    "\n"
    "Records responses typed at the keyboard as two cumulative curves, and every event\n"
    "of the recording in a CSV session log (skalventor-YYYYMMDD-HHMMSS.csv).\n"
    "\n"
    "  --mute            no sound (timing is unchanged)\n"
    "  --fullscreen      start in full screen (Alt+Enter toggles it)\n"
    "  --headless        run without a window, on a virtual clock\n"
    "  --script FILE     the keys, waits and screenshots of a headless run\n"
    "  --wav FILE        write the speaker's sound of a headless run to FILE\n"
    "  --every-pass      step a headless run 1 ms at a time, quiet passes too\n"
    "                    (the same result, only slower)\n"
    "  --log FILE        write the session log to FILE\n"
    "  --no-log          write no session log\n"
    "  --subject TEXT    the subject, kept in the log's start row\n"
    "  --note TEXT       a note, kept in the log's start row\n"
    "  --observer NAME   who records, kept in the log's start row and shown in the title\n"
    "  --session-minutes M  end the recording after M minutes of recording time and\n"
    "                    save the chart beside the log\n"
    "  --documents-folder  work in Documents/Skalventor, made when missing (the Start-menu\n"
    "                    and desktop entries start the program so)\n"
    "  replay            draw the chart again from a log, as it stood at --until\n"
    "  summary           responses, rates, inter-response times and pauses of a log\n"
    "  agree             inter-observer agreement of two logs of one session, the lag\n"
    "                    of the pairs matched and the responses left unmatched\n"
    "                    (--csv: one table, --table measures, unmatched or bins)\n"
    "  plot              the cumulative record of logs as a figure for print, one panel\n"
    "                    a log; --from/--to in recording seconds, --reset after N\n"
    "                    responses, --size in mm a panel (160x90), PNG at 300 dpi\n"
    "  export            a log's events into a BIDS dataset (behavioural data), never\n"
    "                    overwriting a run\n"
    "  --help, -h        show this help\n"
    "  --version         show the version\n"
    "\n"
    "Exit status: 0 after Esc, the close button, SIGINT, SIGTERM, SIGHUP (on Windows\n"
    "Ctrl-C, Ctrl-Break, the console closed, logoff, shutdown) or the end of redirected\n"
    "input at a key; 5 Illegal function call, 6 Overflow, 7 Out of memory,\n"
    "62 Input past end of file, 130 *Break* (Ctrl-C or Ctrl-Break while typing);\n"
    "1 when the program cannot start; 2 for a wrong option or script; 3 when a file\n"
    "asked for (the log, --wav, a shot) could not be written.\n"
    "replay, summary, plot, export and agree: 0 done, 1 a log that cannot be read or replayed\n"
    "(or that cannot give the figure or export asked) or an output that cannot be written,\n"
    "2 a wrong option (and plot in a build without it); replay 3 when the chart drawn\n"
    "again does not follow its log.\n"
    "\n"
    "SKALVENTOR_CLOCK=\"HH:MM:SS.CC [xRATE]\" (tests only) starts the window's clock at that\n"
    "time of day and runs it RATE times as fast.\n";

struct Options {
    bool headless = false, mute = false, fullscreen = false, everyPass = false, noLog = false, documentsFolder = false;
    std::optional<std::string> script, wav, log, subject, note, observer;
    double sessionMinutes = 0;
};

int usageError(const std::string& message) {
    std::cerr << "skalventor: " << skv::shownText(message) << "\nTry 'skalventor --help'.\n";
    return 2;
}

std::optional<int> parseOptions(const std::vector<std::string>& args, Options& o) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](std::optional<std::string>& into) -> bool {
            if (i + 1 >= args.size()) return false;
            into = args[++i];
            return true;
        };
        if (a == "--help" || a == "-h") {
            std::cout << usage;
            if (!skv::figuresInThisBuild()) std::cout << "plot is not in this build: it was built without cairo and pango.\n";
            return 0;
        } else if (a == "--version") {
            std::cout << "skalventor " SKALVENTOR_VERSION "\n";
            return 0;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--mute") {
            o.mute = true;
        } else if (a == "--fullscreen") {
            o.fullscreen = true;
        } else if (a == "--every-pass") {
            o.everyPass = true;
        } else if (a == "--script") {
            if (!value(o.script)) return usageError("--script needs a file name");
        } else if (a == "--wav") {
            if (!value(o.wav)) return usageError("--wav needs a file name");
        } else if (a == "--log") {
            if (!value(o.log)) return usageError("--log needs a file name");
        } else if (a == "--session-minutes") {
            std::optional<std::string> m;
            char* end = nullptr;
            if (value(m)) o.sessionMinutes = std::strtod(m->c_str(), &end);
            // A billion minutes is past any recording; the bound keeps the hundredths whole.
            if (!m || m->empty() || end != m->c_str() + m->size() || !(o.sessionMinutes > 0) || o.sessionMinutes > 1e9)
                return usageError("--session-minutes needs a number of minutes above 0");
        } else if (a == "--documents-folder") {
            o.documentsFolder = true;
        } else if (a == "--no-log") {
            o.noLog = true;
        } else if (a == "--subject" || a == "--note" || a == "--observer") {
            if (!value(a == "--subject" ? o.subject : a == "--note" ? o.note : o.observer)) return usageError(a + " needs a text");
        } else {
            return usageError("unknown option '" + a + "'");
        }
    }
    if (o.headless && !o.script) return usageError("--headless needs --script FILE");
    if (!o.headless && (o.script || o.wav || o.everyPass))
        return usageError("--script, --wav and --every-pass go with --headless");
    if (o.log && o.noLog) return usageError("--log and --no-log exclude each other");
    if (o.log)
        if (auto refusal = skv::filePathRefusal(skv::pathFromUtf8(*o.log)))
            return usageError("--log " + *o.log + ": " + *refusal);
    return std::nullopt;
}

// A log by default in the window; a headless run writes one only when it is named.
skv::LogOptions logOptions(const Options& o) {
    skv::LogOptions log;
    log.enabled = !o.noLog && (o.log || !o.headless);
    if (o.log) log.file = skv::pathFromUtf8(*o.log);
    log.subject = o.subject.value_or("");
    log.note = o.note.value_or("");
    log.observer = o.observer.value_or("");
    log.version = SKALVENTOR_VERSION;
    return log;
}

skv::FixedSession fixedSession(const Options& o) {
    skv::FixedSession session;
    session.minutes = o.sessionMinutes;
    return session;
}

int runHeadless(const Options& o) {
    std::ifstream in(skv::pathFromUtf8(*o.script), std::ios::binary);
    if (!in) {
        std::cerr << "skalventor: cannot read the script " << skv::shownText(*o.script) << "\n";
        return 2;
    }
    std::stringstream text;
    text << in.rdbuf();
    try {
        std::optional<std::filesystem::path> wav;
        if (o.wav) wav = skv::pathFromUtf8(*o.wav);
        skv::ScriptHost host(skv::parseScript(text.str()), wav,
                             o.everyPass ? skv::ScriptPacing::everyPass : skv::ScriptPacing::skipQuiet);
        const int code = skv::runProgram(host, logOptions(o), fixedSession(o));
        const bool written = host.finishOutputs();
        return code == 0 && !written ? skv::outputNotWrittenCode : code;
    } catch (const skv::ScriptError& e) {
        std::cerr << "skalventor: " << skv::shownText(*o.script + ": " + e.what()) << "\n";
        return 2;
    } catch (const std::exception& e) {
        std::cerr << "skalventor: unexpected failure: " << skv::shownText(e.what()) << "\n";
        return 1;
    }
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args = skv::startProcess(argc, argv);
    if (const skv::LogCommand command = args.empty() ? nullptr : skv::logCommandNamed(args[0]))
        return command(std::vector<std::string>(args.begin() + 1, args.end()));
    Options options;
    if (auto code = parseOptions(args, options)) return *code;
    if (auto problem = skv::startTextProblem(logOptions(options))) return usageError(*problem);
    if (options.documentsFolder) {
        const auto folder = skv::enterDocumentsFolder();
        if (const auto* error = std::get_if<std::string>(&folder)) {
            std::cerr << "skalventor: " << skv::shownText(*error) << "\n";
            return 1;
        }
        std::cerr << "skalventor: logs and charts go to "
                  << skv::shownText(skv::utf8Name(std::get<std::filesystem::path>(folder))) << "\n";
    }
    skv::watchEndRequests();
    if (options.headless) return runHeadless(options);
    std::optional<skv::ClockOverride> clock;
    if (const char* text = std::getenv(skv::clockOverrideVariable); text && *text) {
        std::string error;
        if (!(clock = skv::parseClockOverride(text, &error))) return usageError(error);
    }
    std::unique_ptr<skv::Host> host;
    try {
        host = skv::makeWindowHost({.mute = options.mute, .fullscreen = options.fullscreen, .clock = clock});
    } catch (const std::exception& e) {
        std::cerr << "skalventor: " << skv::shownText(e.what()) << "\n";
        return 1;
    }
    try {
        return skv::runProgram(*host, logOptions(options), fixedSession(options));
    } catch (const std::exception& e) {
        // Nothing the program does should get here; say so rather than abort.
        std::cerr << "skalventor: unexpected failure: " << skv::shownText(e.what()) << "\n";
        return 1;
    }
}
