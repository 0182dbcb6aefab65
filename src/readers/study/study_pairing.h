// The sessions of a study: logs grouped by subject, in order of their start, where two logs
// of one subject that overlap in time with different observers are one session with an
// agreement check.
//
// Of two such logs the session's own is the one of the observer who recorded more of the
// subject's sessions (the primary observer; the second one checks a few), or else the one
// that started first, or else the one named first. Two logs of one subject and observer that
// overlap are no check of each other: both stay sessions, and the overlap is reported.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "readers/study/study_session.h"

namespace skv {

// A check's agreement, per curve: percentages as `agree` prints them, empty when undefined.
struct CheckAgreement {
    std::array<std::string, 2> exactCountPerInterval, timeWindow;
    std::int64_t coveredMs = 0;
};

struct StudyEntry {
    std::size_t session = 0;             // into Study::sessions
    std::optional<std::size_t> check;    // the second observer's log
    std::optional<CheckAgreement> agreement;
    int number = 0;                      // the subject's session number, from 1
};

struct StudySubject {
    std::string name;
    std::vector<StudyEntry> entries;  // in order of start
};

struct Study {
    std::vector<StudySession> sessions;
    std::vector<StudySubject> subjects;  // in panel order
    std::vector<std::string> phases;     // in order of first appearance; "" for sessions without
    std::vector<std::string> conflicts;  // overlapping logs of one subject and observer
    std::vector<std::string> notes;      // logs left out for a reason that is no fault
};

// Groups, orders and pairs the sessions. Subjects are ordered by their first phase change
// (the one changed first on top, as in a multiple baseline), those without one after, then by
// their first session.
Study pairSessions(std::vector<StudySession> sessions);

// The phase a subject's session is drawn in: its own, or its check's when it has none.
const std::string& entryPhase(const Study& study, const StudyEntry& entry);

}  // namespace skv
