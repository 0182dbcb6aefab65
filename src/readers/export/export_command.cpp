#include <cstdlib>
#include <iostream>

#include "host/system/shown_text.h"
#include "host/system/utf8_path.h"
#include "readers/export/bids_events.h"
#include "readers/export/bids_export.h"
#include "readers/commands/command_args.h"
#include "readers/commands/commands.h"
#include "readers/rows/log_reader.h"

namespace skv {

namespace {

constexpr const char* exportForm =
    "skalventor export LOG.csv --bids DIR [--participant LABEL] [--task NAME] [--session LABEL] [--run N]";

}  // namespace

int exportCommand(const std::vector<std::string>& args) {
    std::optional<std::string> log;
    BidsOptions o;
    o.version = SKALVENTOR_VERSION;
    bool haveDataset = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        const bool hasValue = i + 1 < args.size();
        if (a == "--bids") {
            if (!hasValue || args[i + 1].empty()) return usage("--bids needs the dataset's folder", exportForm);
            o.dataset = pathFromUtf8(args[++i]);
            haveDataset = true;
        } else if (a == "--participant" || a == "--task" || a == "--session") {
            if (!hasValue || !isBidsLabel(args[i + 1]))
                return usage(a + " needs a label of letters and digits only (as BIDS names are made of them)",
                             exportForm);
            (a == "--participant" ? o.participant : a == "--task" ? o.task : o.session) = args[++i];
        } else if (a == "--run") {
            char* end = nullptr;
            const long run = hasValue ? std::strtol(args[i + 1].c_str(), &end, 10) : 0;
            if (!hasValue || args[i + 1].empty() || *end != '\0' || run < 1 || run > 1'000'000)
                return usage("--run needs a whole number, 1 or more", exportForm);
            o.run = run;
            ++i;
        } else if (!log && a.rfind("--", 0) != 0) {
            log = a;
        } else {
            return usage("unexpected '" + a + "'", exportForm);
        }
    }
    if (!log) return usage("export needs a log file", exportForm);
    if (!haveDataset) return usage("export needs --bids DIR", exportForm);
    try {
        LogReader reader{pathFromUtf8(*log)};
        Timeline timeline(reader);
        std::optional<Pause> open;
        const auto files = exportBids([&](const ByteSink& sink) { open = writeBidsEvents(timeline, sink); },
                                      reader.settings().subject, o);
        noteTornLine(*log, reader.tornLine());
        if (open)
            std::cerr << "skalventor: " << shownText(*log) << ": note: its last pause lasts " << pauseLengthText(open->lengthMs, true)
                      << "\n";
        for (const auto& file : files) std::cout << shownText(utf8Name(file)) << "\n";
        return 0;
    } catch (const std::runtime_error& e) {  // a bad log, or one that cannot give what was asked
        std::cerr << "skalventor: " << shownText(e.what()) << "\n";
        return 1;
    }
}

}  // namespace skv
