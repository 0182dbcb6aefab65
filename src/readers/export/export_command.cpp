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
    "skalventor export LOG.csv --bids DIR [--participant LABEL] [--task NAME] [--session LABEL] [--acq LABEL]\n"
    "                  [--run N] [--species NAME] [--strain NAME] [--sex male|female|other] [--age N]\n"
    "                  [--age-unit year|month|week|day] [--author NAME]...";

// Text for a cell of a table or a JSON string: something, and no tabs, line ends or other
// control characters.
bool isCellText(const std::string& text) {
    if (text.empty() || text == "n/a") return false;
    for (const char c : text)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return false;
    return true;
}

// An age as a table gives it: digits, and a fraction after a point.
bool isAge(const std::string& text) {
    const std::size_t point = text.find('.');
    const auto digits = [](std::string_view d) {
        return !d.empty() && d.find_first_not_of("0123456789") == std::string_view::npos;
    };
    const std::string_view t = text;
    return point == std::string::npos ? digits(t) : digits(t.substr(0, point)) && digits(t.substr(point + 1));
}

bool isOneOf(const std::string& text, std::initializer_list<const char*> words) {
    for (const char* w : words)
        if (text == w) return true;
    return false;
}

// Says what a label made of a log's words became, when it is not the words themselves.
void tellLabel(const char* what, const std::string& label, const char* of, const std::string& words) {
    if (!label.empty() && label != words)
        std::cerr << "skalventor: note: the " << what << " label is '" << label << "' (from the " << of << " '"
                  << shownText(words) << "')\n";
}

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
        } else if (a == "--participant" || a == "--task" || a == "--session" || a == "--acq") {
            if (!hasValue || !isBidsLabel(args[i + 1]))
                return usage(a + " needs a label of ASCII letters and digits only (as BIDS names are made of them)",
                             exportForm);
            (a == "--participant" ? o.participant : a == "--task" ? o.task : a == "--session" ? o.session : o.acquisition) =
                args[++i];
        } else if (a == "--species" || a == "--strain" || a == "--author") {
            if (!hasValue || !isCellText(args[i + 1]))
                return usage(a + " needs a name, without tabs or line ends", exportForm);
            const std::string& value = args[++i];
            if (a == "--author") o.authors.push_back(value);
            else (a == "--species" ? o.fields.species : o.fields.strain) = value;
        } else if (a == "--sex") {
            if (!hasValue || !isOneOf(args[i + 1], {"male", "female", "other"}))
                return usage("--sex needs male, female or other", exportForm);
            o.fields.sex = args[++i];
        } else if (a == "--age") {
            if (!hasValue || !isAge(args[i + 1])) return usage("--age needs a number, 0 or more (12 or 10.5)", exportForm);
            o.fields.age = args[++i];
        } else if (a == "--age-unit") {
            if (!hasValue || !isOneOf(args[i + 1], {"year", "month", "week", "day"}))
                return usage("--age-unit needs year, month, week or day", exportForm);
            o.fields.ageUnit = args[++i];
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
        const StartSettings& settings = reader.settings();
        const BidsRecording recording{reader.start().time, settings.observer, settings.note,
                                      startField(reader.start(), "minutes").value_or(""),
                                      startField(reader.start(), "y_step").value_or("")};
        const BidsLabels labels = bidsLabels(settings.subject, settings.observer, o);
        if (o.participant.empty()) tellLabel("participant", labels.participant, "subject", settings.subject);
        if (o.acquisition.empty()) tellLabel("acquisition", labels.acquisition, "observer", settings.observer);
        Timeline timeline(reader);
        std::optional<Pause> open;
        const auto files = exportBids([&](const ByteSink& sink) { open = writeBidsEvents(timeline, sink); },
                                      settings.subject, recording, o);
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
