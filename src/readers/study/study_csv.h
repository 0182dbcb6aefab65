// The study as one tidy table: a row per session and curve, for R's read.csv() and pandas'
// read_csv() with their defaults. Times in the units the column names; figures rounded
// half away from zero; an empty field where a figure is undefined or there is no check.
#pragma once

#include <string>

#include "readers/study/study_pairing.h"

namespace skv {

constexpr const char* studyCsvHeader =
    "subject,session,date,time,phase,observer,recording_min,curve,count,rate_per_min,median_irt_s,pauses,ended,log,"
    "second_observer,second_log,ioa_exact_count_per_interval,ioa_time_window";

// The header and the rows, each line ended by "\n".
std::string studyCsv(const Study& study);

}  // namespace skv
