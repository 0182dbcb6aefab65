#include "readers/export/bids_export.h"

#include <chrono>
#include <system_error>

#include "host/system/file_lock.h"
#include "host/system/system_file.h"
#include "host/system/utf8_path.h"
#include "readers/export/bids_events.h"
#include "readers/export/dataset_journal.h"
#include "readers/export/participants_table.h"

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

constexpr const char* lockName = ".skalventor-export.lock";
// An export takes a moment; one that holds the dataset for this long is stopped or hung.
constexpr std::chrono::seconds lockWait{60};

// A folder of the run that is there already must be a folder of the dataset's own: a
// link would put the run somewhere else.
void refuseLinkedFolders(const fs::path& dataset, const fs::path& folder) {
    fs::path at = dataset;
    for (const fs::path& part : folder) {
        at /= part;
        std::error_code ec;
        const fs::file_status status = fs::symlink_status(at, ec);
        if (fs::exists(status) && !fs::is_directory(status))
            throw BidsError(utf8Name(at) + " is not a folder of the dataset (a link or a file): nothing is added there");
    }
}

// Nothing in `dataset` but its lock file.
bool holdsOnlyItsLock(const fs::path& dataset) {
    std::error_code ec;
    std::size_t entries = 0;
    for (const auto& entry : fs::directory_iterator(dataset, ec))
        if (++entries > 1 || entry.path().filename() != lockName) return false;
    return !ec;
}

// The run's files, added under the dataset's lock.
std::vector<fs::path> addRun(const ByteProducer& writeEvents, const std::string& sub, const fs::path& stemPath,
                             const BidsOptions& o) {
    const fs::path folder = stemPath.parent_path();
    fs::path events = stemPath, sidecar = stemPath;
    events += ".tsv";
    sidecar += ".json";
    std::error_code ec;
    tidyDataset(o.dataset);
    refuseLinkedFolders(o.dataset, folder);
    for (const fs::path& f : {events, sidecar}) {
        if (fs::exists(fs::symlink_status(o.dataset / f, ec)))
            throw BidsError(utf8Name(o.dataset / f) + " is already there (it is never overwritten); " +
                            (o.run ? "give another --run" : "give --run N to add another run"));
    }
    std::vector<DatasetFile> files = {{events, {}, OnExisting::refuse, writeEvents},
                                      {sidecar, bidsEventsSidecar(), OnExisting::refuse, {}}};
    if (auto table = participantsWith(o.dataset / "participants.tsv", sub))
        files.push_back({"participants.tsv", std::move(*table), OnExisting::replace, {}});
    const std::pair<fs::path, std::string> once[] = {{"dataset_description.json", datasetDescription(o.dataset, o.version)},
                                                     {"README", readme}};
    for (const auto& [file, text] : once)
        if (!fs::exists(fs::symlink_status(o.dataset / file, ec))) files.push_back({file, text, OnExisting::refuse, {}});
    addToDataset(o.dataset, files);
    std::vector<fs::path> written;
    for (const DatasetFile& f : files) written.push_back(o.dataset / f.name);
    return written;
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

std::vector<fs::path> exportBids(const ByteProducer& writeEvents, const std::string& subject,
                                 const BidsOptions& o) {
    std::string participant = o.participant;
    if (participant.empty()) {
        participant = participantLabelFor(subject);
        if (participant.empty())
            throw BidsError("the log names no subject to make a participant label of; give --participant LABEL");
    }
    const std::string sub = "sub-" + participant;
    std::string stem = sub;
    fs::path folder = sub;
    if (!o.session.empty()) {
        stem += "_ses-" + o.session;
        folder /= "ses-" + o.session;
    }
    folder /= "beh";
    stem += "_task-" + o.task;
    if (o.run) stem += "_run-" + std::to_string(*o.run);
    std::error_code ec;
    const bool fresh = !fs::exists(fs::symlink_status(o.dataset, ec));
    fs::create_directories(o.dataset, ec);
    if (ec) throw BidsError("cannot create " + utf8Name(o.dataset) + ": " + ec.message());
    // Exports into one dataset take turns: each reads participants.tsv and writes it again.
    FileLock lock(o.dataset / lockName, lockWait);
    if (!lock.held())
        throw BidsError(lock.error() != 0 ? "cannot lock " + utf8Name(o.dataset / lockName) + ": " + errorText(lock.error())
                                          : "another export into " + utf8Name(o.dataset) +
                                                " has held it for a minute; try again when it is done");
    try {
        return addRun(writeEvents, sub, folder / (stem + "_events"), o);
    } catch (...) {
        // A dataset this export began goes again with its first run (unless another
        // export has put something there meanwhile).
        if (fresh && holdsOnlyItsLock(o.dataset)) {
            lock.removeWhileHeld();
            fs::remove(o.dataset, ec);
        }
        throw;
    }
}

}  // namespace skv
