#include "readers/export/bids_export.h"

#include <fstream>
#include <sstream>
#include <system_error>

#include "host/system/utf8_path.h"
#include "readers/export/bids_description.h"
#include "readers/export/bids_events.h"
#include "readers/export/bids_scans.h"
#include "readers/commands/output_file.h"

namespace skv {

namespace {

namespace fs = std::filesystem;

void write(const fs::path& file, const std::string& text, OnExisting mode) {
    if (auto failure = writeWholeFile(file, text, mode)) throw BidsError("cannot write " + utf8Name(file) + ": " + *failure);
}

std::string datasetName(const fs::path& dataset) {
    std::string name = utf8Name(fs::absolute(dataset).lexically_normal().filename());
    if (name.empty()) name = utf8Name(fs::absolute(dataset).lexically_normal().parent_path().filename());
    return name;
}

// The file's text, or nothing when there is no such file.
std::optional<std::string> textOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

constexpr const char* readme =
    "Behavioural observations recorded with Skalventor, a cumulative response recorder.\n"
    "\n"
    "Each run is one recording session: an observer pressed a key for every response of the\n"
    "subject, on one of two curves (black and red), set markers and paused. The events of its\n"
    "session log are in sub-*/[ses-*/]beh/*_events.tsv, described in the _events.json beside\n"
    "each: onset is wall-clock time since the start of the session log, pauses included;\n"
    "recording_s is the recording time, pauses excluded.\n";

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

BidsLabels bidsLabels(const std::string& subject, const std::string& observer, const BidsOptions& o) {
    BidsLabels labels{o.participant, o.acquisition};
    if (labels.participant.empty()) labels.participant = bidsLabelFor(subject);
    if (labels.participant.empty())
        throw BidsError(subject.empty() ? "the log names no subject to make a participant label of; give --participant LABEL"
                                        : "the subject '" + subject +
                                              "' has no letter or digit to make a participant label of; give --participant LABEL");
    if (labels.acquisition.empty()) labels.acquisition = bidsLabelFor(observer);
    return labels;
}

std::vector<fs::path> exportBids(const std::function<void(const ByteSink&)>& writeEvents, const std::string& subject,
                                 const BidsRecording& recording, const BidsOptions& o) {
    const BidsLabels labels = bidsLabels(subject, recording.observer, o);
    const std::string sub = "sub-" + labels.participant;
    std::string stem = sub;
    fs::path sessionFolder = o.dataset / sub;
    if (!o.session.empty()) {
        stem += "_ses-" + o.session;
        sessionFolder /= "ses-" + o.session;
    }
    const fs::path scans = sessionFolder / (stem + "_scans.tsv");
    const fs::path scansJson = sessionFolder / (stem + "_scans.json");
    const fs::path folder = sessionFolder / "beh";
    stem += "_task-" + o.task;
    if (!labels.acquisition.empty()) stem += "_acq-" + labels.acquisition;
    if (o.run) stem += "_run-" + std::to_string(*o.run);
    const fs::path events = folder / (stem + "_events.tsv");
    const fs::path sidecar = folder / (stem + "_events.json");
    for (const fs::path& f : {events, sidecar}) {
        std::error_code ec;
        if (fs::exists(fs::symlink_status(f, ec)))
            throw BidsError(utf8Name(f) + " is already there (it is never overwritten); " +
                            (o.run ? "give another --run" : "give --run N to add another run"));
    }
    // The dataset's tables as they are to be, worked out first: a participant the table
    // knows otherwise, or a file there that is not what its name says, stops the export
    // before anything is written.
    const std::string scansTable = scansTableWith(textOf(scans), "beh/" + utf8Name(events.filename()), recording);
    const fs::path participants = o.dataset / "participants.tsv";
    const fs::path participantsSidecar = o.dataset / "participants.json";
    const fs::path description = o.dataset / "dataset_description.json";
    const auto participantsTable = participantsTableWith(textOf(participants), sub, o.fields);
    const auto participantsJson = participantsSidecarWith(textOf(participantsSidecar), o.fields);
    const auto descriptionThere = textOf(description);
    const auto descriptionUpdate = descriptionThere ? descriptionWithAuthors(*descriptionThere, o.authors) : std::nullopt;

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
        write(scans, scansTable, OnExisting::replace);
    } catch (const BidsError&) {
        fs::remove(events, ec);
        fs::remove(sidecar, ec);
        throw;
    }
    std::vector<fs::path> written = {events, sidecar, scans};
    const std::pair<fs::path, const std::optional<std::string>&> updates[] = {
        {participants, participantsTable}, {participantsSidecar, participantsJson}, {description, descriptionUpdate}};
    for (const auto& [file, text] : updates)
        if (text) {
            write(file, *text, OnExisting::replace);
            written.push_back(file);
        }
    // Another export may make these at the same moment: theirs are as good as ours.
    const std::pair<fs::path, std::string> once[] = {
        {description, datasetDescription(datasetName(o.dataset), o.version, o.authors)},
        {o.dataset / "README", readme},
        {scansJson, scansSidecar()}};
    for (const auto& [file, text] : once) {
        if (fs::exists(fs::symlink_status(file, ec))) continue;
        if (!writeWholeFile(file, text, OnExisting::refuse)) written.push_back(file);
        else if (!fs::exists(fs::symlink_status(file, ec))) write(file, text, OnExisting::refuse);
    }
    return written;
}

}  // namespace skv
