/*
 * Adds one recording session to a BIDS dataset on disk, together with the shared tables that
 * mention it. exportBids settles labels and paths, creates the dataset folder, takes the lock in
 * it and hands over to addRun, which checks folders and names, works out the new texts and passes
 * the list to addToDataset. The shared tables are read and then replaced, so both steps must
 * happen while the lock is held. A failure in addRun is passed on to the caller.
 */
#include "readers/export/bids_export.h"

#include <chrono>
#include <system_error>

#include "host/system/file_lock.h"
#include "host/system/shown_text.h"
#include "host/system/system_file.h"
#include "host/system/utf8_path.h"
#include "readers/export/bids_events.h"
#include "readers/export/dataset_journal.h"
#include "readers/export/bids_description.h"
#include "readers/export/dataset_text.h"
#include "readers/export/participants_table.h"

namespace skv {

namespace {

namespace fs = std::filesystem;

std::string datasetName(const fs::path& dataset) {
    // Made absolute first, so that a dataset given as . gets its folder's real name. A trailing
    // slash leaves an empty filename, as in /data/study/, and then the last part of the parent
    // path, study, is taken.
    std::string name = utf8Name(fs::absolute(dataset).lexically_normal().filename());
    if (name.empty()) name = utf8Name(fs::absolute(dataset).lexically_normal().parent_path().filename());
    return name;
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
        // symlink_status does not follow a link, so a link to a folder is refused as well; a part
        // not there yet passes. For sub-01/ses-2/beh the three folders are checked from the
        // outside in.
        const fs::file_status status = fs::symlink_status(at, ec);
        if (fs::exists(status) && !fs::is_directory(status))
            throw BidsError(utf8Name(at) + " is not a folder of the dataset (a link or a file): nothing is added there");
    }
}

// Nothing in `dataset` but its lock file.
bool holdsOnlyItsLock(const fs::path& dataset) {
    std::error_code ec;
    std::size_t entries = 0;
    // An empty folder passes too; one that cannot be opened does not, and so is left in place.
    for (const auto& entry : fs::directory_iterator(dataset, ec))
        if (++entries > 1 || entry.path().filename() != lockName) return false;
    return !ec;
}

// The run's files, added under the dataset's lock.
std::vector<fs::path> addRun(const ByteProducer& writeEvents, const std::string& sub, const fs::path& stemPath,
                             const fs::path& scansStem, const BidsRecording& recording, const BidsOptions& o) {
    const fs::path folder = stemPath.parent_path();
    fs::path events = stemPath, sidecar = stemPath;
    events += ".tsv";
    sidecar += ".json";
    std::error_code ec;
    tidyDataset(o.dataset);
    refuseLinkedFolders(o.dataset, folder);
    for (const fs::path& f : {events, sidecar}) {
        // Looked at without following links, so even a link that leads nowhere counts as there.
        if (fs::exists(fs::symlink_status(o.dataset / f, ec)))
            throw BidsError(utf8Name(o.dataset / f) + " is already there (it is never overwritten); " +
                            (o.run ? "give another --run" : "give --run N to add another run"));
    }
    fs::path scans = scansStem, scansSidecarName = scansStem;
    scans += ".tsv";
    scansSidecarName += ".json";
    // Every table and description as it is to be is worked out before anything is written:
    // a participant the table knows otherwise, or a file that is not what its name says,
    // stops the export with nothing added.
    std::vector<DatasetFile> files = {
        {events, {}, OnExisting::refuse, writeEvents},
        {sidecar, bidsEventsSidecar(), OnExisting::refuse, {}},
        {scans, scansTableWith(readDatasetText(o.dataset / scans), "beh/" + utf8Name(events.filename()), recording),
         OnExisting::replace, {}}};
    // When no table comes back, the file stays off the list.
    if (auto table = participantsTableWith(readDatasetText(o.dataset / "participants.tsv"), sub, o.fields))
        files.push_back({"participants.tsv", std::move(*table), OnExisting::replace, {}});
    if (auto json = participantsSidecarWith(readDatasetText(o.dataset / "participants.json"), o.fields))
        files.push_back({"participants.json", std::move(*json), OnExisting::replace, {}});
    const std::optional<std::string> description = readDatasetText(o.dataset / "dataset_description.json");
    // A description already there can only gain authors here; a missing one is made whole below.
    if (description)
        if (auto json = descriptionWithAuthors(*description, o.authors))
            files.push_back({"dataset_description.json", std::move(*json), OnExisting::replace, {}});
    const std::pair<fs::path, std::string> once[] = {
        {"dataset_description.json", datasetDescription(datasetName(o.dataset), o.version, o.authors)},
        {"README", readme},
        {scansSidecarName, scansSidecar()}};
    // Written only where missing, so a README or description edited by hand is kept. With refuse,
    // one that appears after this look is not replaced either.
    for (const auto& [file, text] : once)
        if (!fs::exists(fs::symlink_status(o.dataset / file, ec))) files.push_back({file, text, OnExisting::refuse, {}});
    addToDataset(o.dataset, files);
    std::vector<fs::path> written;
    for (const DatasetFile& f : files) written.push_back(o.dataset / f.name);
    return written;
}

}  // namespace

BidsLabels bidsLabels(const std::string& subject, const std::string& observer, const BidsOptions& o) {
    BidsLabels labels{o.participant, o.acquisition};
    // Labels given as options win over those made from the log. A participant is required, while
    // an acquisition may stay empty, which leaves _acq- out of the file names.
    if (labels.participant.empty()) labels.participant = bidsLabelFor(subject);
    if (labels.participant.empty())
        throw BidsError(subject.empty() ? "the log names no subject to make a participant label of; give --participant LABEL"
                                        : "the subject '" + shownText(subject) +
                                              "' has no letter or digit to make a participant label of; give --participant LABEL");
    if (labels.acquisition.empty()) labels.acquisition = bidsLabelFor(observer);
    return labels;
}

std::vector<fs::path> exportBids(const ByteProducer& writeEvents, const std::string& subject,
                                 const BidsRecording& recording, const BidsOptions& o) {
    // Labels come first, so a log without a usable subject is refused before anything is created.
    const BidsLabels labels = bidsLabels(subject, recording.observer, o);
    const std::string sub = "sub-" + labels.participant;
    std::string stem = sub;
    fs::path folder = sub;
    if (!o.session.empty()) {
        stem += "_ses-" + o.session;
        folder /= "ses-" + o.session;
    }
    // Taken before beh is added, as the scans table sits one level above the events. Participant
    // 01, session 2, task obs, acquisition AB and run 3 give sub-01/ses-2/sub-01_ses-2_scans.tsv
    // and sub-01/ses-2/beh/sub-01_ses-2_task-obs_acq-AB_run-3_events.tsv.
    const fs::path scansStem = folder / (stem + "_scans");
    folder /= "beh";
    stem += "_task-" + o.task;
    if (!labels.acquisition.empty()) stem += "_acq-" + labels.acquisition;
    if (o.run) stem += "_run-" + std::to_string(*o.run);
    std::error_code ec;
    // Must be asked before the folder is created: only a dataset that was not there before this
    // call may be removed again below.
    const bool fresh = !fs::exists(fs::symlink_status(o.dataset, ec));
    fs::create_directories(o.dataset, ec);
    if (ec) throw BidsError("cannot create " + utf8Name(o.dataset) + ": " + ec.message());
    // Exports into one dataset take turns: each reads participants.tsv and writes it again.
    FileLock lock(o.dataset / lockName, lockWait);
    // An error of 0 is taken to mean that the wait ran out. The minute in that message is
    // lockWait's 60 seconds, so the two must change together.
    if (!lock.held())
        throw BidsError(lock.error() != 0 ? "cannot lock " + utf8Name(o.dataset / lockName) + ": " + errorText(lock.error())
                                          : "another export into " + utf8Name(o.dataset) +
                                                " has held it for a minute; try again when it is done");
    try {
        return addRun(writeEvents, sub, folder / (stem + "_events"), scansStem, recording, o);
    } catch (...) {
        // A dataset this export began goes again with its first run (unless another
        // export has put something there meanwhile).
        if (fresh && holdsOnlyItsLock(o.dataset)) {
            // The lock file has to go first, since remove deletes a folder only when it is empty.
            // Parent folders made by create_directories stay, and a failed removal lands in ec, so
            // the first exception is still the one thrown on.
            lock.removeWhileHeld();
            fs::remove(o.dataset, ec);
        }
        throw;
    }
}

}  // namespace skv
