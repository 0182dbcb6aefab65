// When a row's event happened, in milliseconds after the log's start row: from the session
// clock's column, or in a log of 1.1, which lacks it, from the row's wall time (its date
// and time of day, so a midnight is where the date says, not guessed from the clock).
#pragma once

#include "log/log_row.h"

namespace skv {

long long msAfterStart(const LogRow& start, const LogRow& row);

}  // namespace skv
