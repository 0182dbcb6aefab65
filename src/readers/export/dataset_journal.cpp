/*
 * Puts a set of files into a dataset so that a stopped export can be undone or finished. Adding
 * stages each file as a temporary in the dataset's folder, makes the folders, places the journal
 * and then moves the temporaries to their names. The journal is the turning point: a failure up to
 * it is rolled back, one after it leaves journal and temporaries for the next tidying. Tidying
 * runs the same placing step from the journal's text, then clears leftovers. Both work on the
 * folder's own temporaries, so a caller must hold the dataset's lock and tidy before it adds.
 */
#include "readers/export/dataset_journal.h"

#include <memory>
#include <optional>
#include <string_view>
#include <system_error>

#include "host/system/file_system.h"
#include "host/system/system_file.h"
#include "host/system/utf8_path.h"
#include "readers/export/bids_export.h"

namespace skv {

namespace {

namespace fs = std::filesystem;

// Goes into the names of the staged files and is what isOurTemporary looks for; the two must
// agree, or leftovers are not found again.
constexpr std::string_view temporaryTag = "export-";
constexpr const char* journalName = ".skalventor-export.journal";
// A journal names a handful of files.
constexpr std::size_t maxJournalBytes = 64 * 1024;

// One line of the journal: which temporary goes to which name, and whether a file there may be
// replaced.
struct JournalEntry {
    OnExisting mode;
    fs::path temporary;  // within the dataset's folder
    fs::path name;       // within the dataset
};

// Decides which files may be deleted as leftovers and which a journal may name as a source. The
// length test asks for something between prefix and suffix, and the separators are refused so that
// the name stays directly in the dataset's folder.
bool isOurTemporary(const std::string& name) {
    const std::string prefix = std::string(ownFilePrefix) + std::string(temporaryTag);
    return name.size() > prefix.size() + ownFileSuffix.size() && name.starts_with(prefix) &&
           name.ends_with(ownFileSuffix) && name.find('/') == std::string::npos &&
           name.find('\\') == std::string::npos;
}

// A name the journal may give: inside the dataset, no step out of it.
bool isInsideDataset(const fs::path& name) {
    // The root name is asked for as well, since on Windows "C:x" has one without being absolute.
    if (name.empty() || name.is_absolute() || name.has_root_name()) return false;
    for (const fs::path& part : name)
        if (part == ".." || part == "." || part.empty()) return false;
    return true;
}

// parseJournal reads this back: mode, temporary and name with tabs between, one entry a line. Any
// mode but replace is written as "new".
std::string journalText(const std::vector<JournalEntry>& entries) {
    std::string text;
    for (const JournalEntry& e : entries)
        text += std::string(e.mode == OnExisting::replace ? "replace" : "new") + "\t" + utf8Name(e.temporary) + "\t" +
                utf8Name(e.name) + "\n";
    return text;
}

// Checks the whole text before it returns, so a bad line anywhere stops the export before a single
// file is moved.
std::vector<JournalEntry> parseJournal(const std::string& text, const fs::path& journal) {
    std::vector<JournalEntry> entries;
    for (std::size_t at = 0; at < text.size();) {
        std::size_t end = text.find('\n', at);
        // A last line without its line end is parsed like the others; a blank line has no tabs and
        // counts as damage.
        if (end == std::string::npos) end = text.size();
        const std::string line = text.substr(at, end - at);
        at = end + 1;
        const std::size_t tab1 = line.find('\t'), tab2 = tab1 == std::string::npos ? tab1 : line.find('\t', tab1 + 1);
        const std::string mode = line.substr(0, tab1);
        if (tab2 == std::string::npos || (mode != "new" && mode != "replace"))
            throw BidsError(utf8Name(journal) + " is damaged; look at the dataset, then remove it");
        // For "new\tT\tN" the tabs are at 3 and 5: the temporary is the one character from 4, the
        // name all from 6.
        JournalEntry e{mode == "replace" ? OnExisting::replace : OnExisting::refuse,
                       pathFromUtf8(line.substr(tab1 + 1, tab2 - tab1 - 1)), pathFromUtf8(line.substr(tab2 + 1))};
        if (!isOurTemporary(utf8Name(e.temporary)) || !isInsideDataset(e.name))
            throw BidsError(utf8Name(journal) + " names files outside the dataset; look at it, then remove it");
        entries.push_back(std::move(e));
    }
    return entries;
}

std::optional<std::string> readJournal(const fs::path& journal) {
    std::error_code ec;
    // symlink_status looks at the name itself, so a link to nothing counts as there and is not
    // taken for a missing journal.
    if (!fs::exists(fs::symlink_status(journal, ec))) return std::nullopt;
    SystemFile in = SystemFile::open(journal, SystemFile::Open::readNoLink);
    if (!in.valid() || !in.isRegular()) throw BidsError(utf8Name(journal) + " cannot be read; look at it, then remove it");
    // One byte more than is allowed, so that a journal over the limit shows by filling it, however
    // large the file is.
    std::string text(maxJournalBytes + 1, '\0');
    std::size_t size = 0;
    // A read may give less than was asked for, so it goes on until 0 or a full buffer. The body
    // tests for an error before `size` grows.
    for (long long n; size < text.size() && (n = in.read(text.data() + size, text.size() - size)) != 0; size += n)
        if (n < 0) throw BidsError("cannot read " + utf8Name(journal) + ": " + errorText(in.error()));
    if (size > maxJournalBytes) throw BidsError(utf8Name(journal) + " is damaged; look at the dataset, then remove it");
    text.resize(size);
    return text;
}

// Puts each temporary that is still there in its place; one already placed is gone.
void placeAll(const fs::path& dataset, const std::vector<JournalEntry>& entries) {
    for (const JournalEntry& e : entries) {
        const fs::path temporary = dataset / e.temporary, name = dataset / e.name;
        std::error_code ec;
        // This skip makes the list repeatable: after a stop halfway, a second pass moves only what
        // is left.
        if (!fs::is_regular_file(fs::symlink_status(temporary, ec))) continue;
        fs::create_directories(name.parent_path(), ec);
        if (ec) throw BidsError("cannot create " + utf8Name(name.parent_path()) + ": " + ec.message());
        const int error = e.mode == OnExisting::replace ? replaceFile(temporary, name) : placeNewFile(temporary, name);
        // Stops at the first failure. The later temporaries stay where they are, and the callers
        // remove the journal only after a return from here, so the pass can be taken up again.
        if (error != 0) throw BidsError("cannot put " + utf8Name(name) + " in place: " + errorText(error));
    }
}

// The empty beh folders of a run that was never placed, and the empty folders above them
// up to the dataset: no run has them.
void removeEmptyRunFolders(const fs::path& dataset) {
    std::error_code ec;
    for (const auto& subject : fs::directory_iterator(dataset, ec)) {
        // Only real folders named sub-...; a link is not followed, as what it leads to may lie
        // outside the dataset.
        if (!subject.is_directory(ec) || subject.is_symlink(ec) || !utf8Name(subject.path().filename()).starts_with("sub-"))
            continue;
        // Collected before anything is removed, so that no folder goes while it is being listed. A
        // run's beh folder is right under the participant or under a session.
        std::vector<fs::path> behs = {subject.path() / "beh"};
        for (const auto& session : fs::directory_iterator(subject.path(), ec))
            if (utf8Name(session.path().filename()).starts_with("ses-")) behs.push_back(session.path() / "beh");
        for (const fs::path& beh : behs)
            for (fs::path folder = beh; folder != dataset && fs::is_empty(folder, ec) && !ec;
                 folder = folder.parent_path())
                if (!fs::remove(folder, ec)) break;
    }
}

void removeCreated(const std::vector<fs::path>& created) {
    std::error_code ec;
    // Backwards, as the list holds parents before their children and a folder must be empty to go.
    for (auto it = created.rbegin(); it != created.rend(); ++it) fs::remove(*it, ec);  // empty ones only
}

}  // namespace

void tidyDataset(const fs::path& dataset) {
    const fs::path journal = dataset / journalName;
    // The journal comes before the clearing below: its temporaries are the only copies of files
    // not yet placed, and the clearing would delete them.
    if (const std::optional<std::string> text = readJournal(journal)) {
        placeAll(dataset, parseJournal(*text, journal));
        if (!removeFile(journal)) throw BidsError("cannot remove " + utf8Name(journal) + " of a finished export");
    }
    std::error_code ec;
    // With the journal done, a temporary still here belongs to a run that never got as far as one.
    for (const auto& entry : fs::directory_iterator(dataset, ec))
        if (isOurTemporary(utf8Name(entry.path().filename())) && entry.is_regular_file(ec) && !entry.is_symlink(ec))
            removeFile(entry.path());
    removeEmptyRunFolders(dataset);
}

void addToDataset(const fs::path& dataset, const std::vector<DatasetFile>& files) {
    // `staged`, `entries` and `files` run in step: index i is the same file in all three.
    std::vector<std::unique_ptr<StagedFile>> staged;
    std::vector<JournalEntry> entries;
    for (const DatasetFile& f : files) {
        // Each a temporary in the dataset's own folder (the journal's), removed again on a failure.
        auto file = std::make_unique<StagedFile>(dataset / journalName, temporaryTag);
        // A producer goes before `bytes`. What it throws passes through, and the temporaries
        // staged so far go with `staged`.
        if (f.produce ? !writeProduced(*file, f.produce) : !file->write(f.bytes.data(), f.bytes.size()))
            throw BidsError("cannot write " + utf8Name(dataset / f.name) + ": " + errorText(file->error()));
        staged.push_back(std::move(file));
    }
    // The folders the run needs; those made here go again when the run does not get in.
    std::vector<fs::path> created;
    // Made before the journal, so that a folder that cannot be made is found while the run can
    // still be undone.
    for (const DatasetFile& f : files) {
        fs::path folder;
        for (const fs::path& part : f.name.parent_path()) {
            folder /= part;
            std::error_code ec;
            // False without an error means the folder was there already; it is not noted and so
            // never removed. For sub-01/ses-1/beh the parts are made from the outside in.
            if (fs::create_directory(dataset / folder, ec)) created.push_back(dataset / folder);
            if (ec) {
                removeCreated(created);
                throw BidsError("cannot create " + utf8Name(dataset / folder) + ": " + ec.message());
            }
        }
    }
    for (std::size_t i = 0; i < files.size(); ++i) {
        const std::optional<fs::path> temporary = staged[i]->release();
        if (!temporary) {
            removeCreated(created);
            throw BidsError("cannot write " + utf8Name(dataset / files[i].name) + ": " + errorText(staged[i]->error()));
        }
        // Only the file name, since the journal's entries are relative to the dataset's folder.
        entries.push_back({files[i].mode, temporary->filename(), files[i].name});
    }
    const fs::path journal = dataset / journalName;
    StagedFile journalFile(journal, temporaryTag);
    const std::string text = journalText(entries);
    journalFile.write(text.data(), text.size());
    // Once the journal is in place the run is only ever finished; until then the temporaries are
    // removed by name and the new folders go.
    if (const int error = journalFile.place(); error != 0) {
        for (const JournalEntry& e : entries) removeFile(dataset / e.temporary);
        removeCreated(created);
        throw BidsError("cannot write " + utf8Name(journal) + ": " + errorText(error));
    }
    try {
        // A failure here undoes nothing: the journal stays, and the message says who completes the
        // run.
        placeAll(dataset, entries);
    } catch (const BidsError& e) {
        throw BidsError(std::string(e.what()) + "; the next export into this dataset finishes this one");
    }
    // Should the journal stay behind, the next tidyDataset finds none of its temporaries, places
    // nothing and removes it.
    removeFile(journal);
}

}  // namespace skv
