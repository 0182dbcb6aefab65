/*
 * Gathers remarks on how far two logs are comparable, such as one file given twice or differing
 * subjects, settings or pauses. None of them stops the comparison or changes a figure; the caller
 * decides where they are shown, and an empty list means nothing was noticed.
 */
#include "readers/agreement/agreement_notes.h"

#include <filesystem>

#include "host/system/shown_text.h"
#include "host/system/utf8_path.h"
#include "readers/rows/counted.h"
#include "readers/timeline/pause.h"
#include "recorder/session_events.h"

namespace skv {

namespace {

// Compares the files themselves, so two spellings of a path or a link count as the same. If the
// check fails, the answer is false and the note is left out.
bool sameFile(const std::string& a, const std::string& b) {
    std::error_code error;
    return std::filesystem::equivalent(pathFromUtf8(a), pathFromUtf8(b), error);
}

// Lengths must match to the millisecond. The size check comes first because the loop indexes both
// lists by a's length.
bool samePauses(const ObserverLog& a, const ObserverLog& b) {
    if (a.pauses.size() != b.pauses.size()) return false;
    for (std::size_t i = 0; i < a.pauses.size(); ++i)
        if (a.pauses[i].lengthMs != b.pauses[i].lengthMs || a.pauses[i].open != b.pauses[i].open) return false;
    return true;
}

// Adds up the lengths, and marks the total open if any one pause is.
std::string pausesOf(const ObserverLog& log) {
    long long ms = 0;
    bool open = false;
    for (const Pause& p : log.pauses) ms += p.lengthMs, open = open || p.open;
    return counted(static_cast<long long>(log.pauses.size()), "pause", "pauses") + ", " +
           pauseLengthText(ms, open, " in all");
}

}  // namespace

std::vector<std::string> agreementNotes(const AgreementRun& run) {
    std::vector<std::string> notes;
    const ObserverLog &a = run.logs[0], &b = run.logs[1];
    if (sameFile(run.names[0], run.names[1])) notes.push_back(shownText(run.names[0]) + " is compared with itself");
    // A log that names no subject raises no note, as there is nothing to contradict.
    if (!a.subject.empty() && !b.subject.empty() && a.subject != b.subject)
        notes.push_back("the logs name different subjects (A " + shownText(a.subject) + ", B " + shownText(b.subject) +
                        "); they are compared all the same");
    if (a.sweepMinutes != b.sweepMinutes || a.yStep != b.yStep)
        notes.push_back("the logs were recorded with different sweep settings (minutes " + numberText(a.sweepMinutes) +
                        " and " + numberText(b.sweepMinutes) + ", Y step " + std::to_string(a.yStep) + " and " +
                        std::to_string(b.yStep) + "); agreement does not depend on them");
    // Recording time leaves pauses out: if A paused for 30000 ms and B for 32000, B's later
    // responses come 2000 ms earlier against A's. The clock alignment is not shifted so and needs
    // no note.
    if (run.alignment == Alignment::recording && !samePauses(a, b))
        notes.push_back("the logs' pauses differ (A " + pausesOf(a) + "; B " + pausesOf(b) +
                        "): by recording time, each pause shifts the lag of the pairs after it by the difference "
                        "in its length; --align clock lines the logs up by the wall clock");
    return notes;
}

}  // namespace skv
