#include "readers/export/bids_export.h"

#include <fstream>
#include <sstream>
#include <system_error>

#include "host/system/utf8_path.h"
#include "readers/export/bids_events.h"
#include "readers/commands/output_file.h"

namespace skv {

namespace {

namespace fs = std::filesystem;

bool asciiAlnum(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }

std::string jsonString(const std::string& text) {
    std::string out = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
            out += escaped;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

void write(const fs::path& file, const std::string& text, OnExisting mode) {
    if (auto failure = writeWholeFile(file, text, mode)) throw BidsError("cannot write " + utf8Name(file) + ": " + *failure);
}

std::string datasetDescription(const fs::path& dataset, const std::string& version) {
    std::string name = utf8Name(fs::absolute(dataset).lexically_normal().filename());
    if (name.empty()) name = utf8Name(fs::absolute(dataset).lexically_normal().parent_path().filename());
    return "{\n  \"Name\": " + jsonString(name) +
           ",\n  \"BIDSVersion\": \"1.8.0\",\n  \"DatasetType\": \"raw\",\n  \"GeneratedBy\": [\n    {\n"
           "      \"Name\": \"Skalventor\",\n      \"Version\": " +
           jsonString(version) + ",\n      \"Description\": \"skalventor export --bids, from session logs\"\n    }\n  ]\n}\n";
}

constexpr const char* readme =
    "Behavioural observations recorded with Skalventor, a cumulative response recorder.\n"
    "\n"
    "Each run is one recording session: an observer pressed a key for every response of the\n"
    "subject, on one of two curves (black and red), set markers and paused. The events of its\n"
    "session log are in sub-*/[ses-*/]beh/*_events.tsv, described in the _events.json beside\n"
    "each: onset is wall-clock time since the start of the session log, pauses included;\n"
    "recording_s is the recording time, pauses excluded.\n";

// participants.tsv with `id` in its first column: as it was when it has it, else with a row
// added (n/a in the columns after the first).
std::optional<std::string> participantsWith(const fs::path& file, const std::string& id) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return "participant_id\n" + id + "\n";
    std::stringstream text;
    text << in.rdbuf();
    std::string all = text.str(), line;
    std::istringstream lines(all);
    std::size_t columns = 0;
    bool header = true;
    while (std::getline(lines, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (header) {
            if (line.rfind("participant_id", 0) != 0)
                throw BidsError(utf8Name(file) + " is not a participants table (its first column is not participant_id)");
            columns = 1;
            for (char c : line) columns += c == '\t';
            header = false;
        } else if (line.substr(0, line.find('\t')) == id) {
            return std::nullopt;
        }
    }
    if (header) return "participant_id\n" + id + "\n";
    if (!all.empty() && all.back() != '\n') all += '\n';
    all += id;
    for (std::size_t i = 1; i < columns; ++i) all += "\tn/a";
    return all + "\n";
}

// The folders of `folder`'s path that are not there yet, the deepest first.
std::vector<fs::path> foldersMissing(const fs::path& folder) {
    std::vector<fs::path> missing;
    std::error_code ec;
    for (fs::path f = folder; !f.empty() && !fs::exists(fs::symlink_status(f, ec)); f = f.parent_path()) {
        missing.push_back(f);
        if (f == f.parent_path()) break;
    }
    return missing;
}

}  // namespace

bool isBidsLabel(const std::string& text) {
    if (text.empty()) return false;
    for (char c : text)
        if (!asciiAlnum(c)) return false;
    return true;
}

std::string participantLabelFor(const std::string& subject) {
    std::string label;
    for (char c : subject)
        if (asciiAlnum(c)) label += c;
    return label;
}

std::vector<fs::path> exportBids(const std::function<void(const ByteSink&)>& writeEvents, const std::string& subject,
                                 const BidsOptions& o) {
    std::string participant = o.participant;
    if (participant.empty()) {
        participant = participantLabelFor(subject);
        if (participant.empty())
            throw BidsError("the log names no subject to make a participant label of; give --participant LABEL");
    }
    const std::string sub = "sub-" + participant;
    std::string stem = sub;
    fs::path folder = o.dataset / sub;
    if (!o.session.empty()) {
        stem += "_ses-" + o.session;
        folder /= "ses-" + o.session;
    }
    folder /= "beh";
    stem += "_task-" + o.task;
    if (o.run) stem += "_run-" + std::to_string(*o.run);
    const fs::path events = folder / (stem + "_events.tsv");
    const fs::path sidecar = folder / (stem + "_events.json");
    for (const fs::path& f : {events, sidecar}) {
        std::error_code ec;
        if (fs::exists(fs::symlink_status(f, ec)))
            throw BidsError(utf8Name(f) + " is already there (it is never overwritten); " +
                            (o.run ? "give another --run" : "give --run N to add another run"));
    }
    std::error_code ec;
    const std::vector<fs::path> made = foldersMissing(folder);
    fs::create_directories(folder, ec);
    if (ec) throw BidsError("cannot create " + utf8Name(folder) + ": " + ec.message());

    try {
        if (auto failure = writeWholeFile(events, writeEvents, OnExisting::refuse))
            throw BidsError("cannot write " + utf8Name(events) + ": " + *failure);
    } catch (...) {
        // A bad log or a failed write leaves no trace of the run: not even its folders.
        for (const fs::path& f : made) fs::remove(f, ec);
        throw;
    }
    try {
        write(sidecar, bidsEventsSidecar(), OnExisting::refuse);
    } catch (const BidsError&) {
        fs::remove(events, ec);
        throw;
    }
    std::vector<fs::path> written = {events, sidecar};
    const fs::path participants = o.dataset / "participants.tsv";
    if (auto table = participantsWith(participants, sub)) {
        write(participants, *table, OnExisting::replace);
        written.push_back(participants);
    }
    // Another export may make these at the same moment: theirs are as good as ours.
    const std::pair<fs::path, std::string> once[] = {
        {o.dataset / "dataset_description.json", datasetDescription(o.dataset, o.version)},
        {o.dataset / "README", readme}};
    for (const auto& [file, text] : once) {
        if (fs::exists(fs::symlink_status(file, ec))) continue;
        if (!writeWholeFile(file, text, OnExisting::refuse)) written.push_back(file);
        else if (!fs::exists(fs::symlink_status(file, ec))) write(file, text, OnExisting::refuse);
    }
    return written;
}

}  // namespace skv
