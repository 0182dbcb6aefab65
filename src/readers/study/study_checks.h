// The study's agreement checks: the agreement of each checked session, from its two logs by
// the same measures as `agree`, and the share of sessions checked per subject and phase
// against the usual rule that at least one session in five of each phase is checked.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "readers/agreement/agreement_input.h"
#include "readers/study/study_pairing.h"

namespace skv {

struct CheckOptions {
    Alignment alignment = Alignment::clock;  // two live observers pause on their own
    std::int64_t binMs = 10'000, windowMs = 1'000;
};

// Reads each checked session's two logs again, one pair at a time, and keeps its measures.
// A pair that can no longer be read (or has no time in common) keeps no agreement; the reason
// is added to the study's notes.
void measureChecks(Study& study, const CheckOptions& options);

struct CheckShare {
    std::string subject, phase;
    int sessions = 0, checked = 0;
    bool everySubject = false, everyPhase = false;  // a total over them
};

// A row per subject and phase, one per subject over its phases, then one per phase over
// every subject.
std::vector<CheckShare> checkShares(const Study& study);

// At least one session in five checked; a subject's total is not held to the rule.
bool meetsOneInFive(const CheckShare& share);

// The table a person reads, with "under one in five" where a phase falls short.
std::string checksReport(const Study& study, const CheckOptions& options);
// "warning: ..." a phase under the rule.
std::vector<std::string> checkWarnings(const Study& study);

}  // namespace skv
