// `skalventor agree --csv`: one table on standard output, chosen by --table, each one clean
// table that a spreadsheet or pandas.read_csv loads with its defaults.
//   measures   curve,measure,value: the eight measures, the matched and unmatched counts,
//              and the lag B - A of the pairs (lag_mean_s ...)
//   unmatched  curve,log,recording_s,session_s,time_of_day: each response left unmatched
//   bins       bin_start_s,bin_end_s,black_a,black_b,red_a,red_b
#pragma once

#include <iosfwd>
#include <optional>
#include <string_view>

#include "readers/agreement/agreement_report.h"

namespace skv {

enum class AgreementTable { measures, unmatched, bins };

std::optional<AgreementTable> agreementTableNamed(std::string_view name);

void writeAgreementCsv(std::ostream& out, const AgreementRun& run, AgreementTable table);

}  // namespace skv
