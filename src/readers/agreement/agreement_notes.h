// What a reader of an agreement must know about the two logs before the figures: the same
// file twice, different subjects, different sweep settings, and pauses that differ while
// the logs are lined up by recording time (each shifts the lag of the pairs after it).
#pragma once

#include <string>
#include <vector>

#include "readers/agreement/agreement_report.h"

namespace skv {

// The notes, each a sentence without "note: ".
std::vector<std::string> agreementNotes(const AgreementRun& run);

}  // namespace skv
