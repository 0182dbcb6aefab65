// The run-time error report, the end of the program after an error nothing handled:
//
//   Illegal function call in module SKALVENT at address 0000:0000
//
//   Hit any key to return to system
//
// written through the system console at the cursor. The break ending writes only "*Break*"
// behind the typed line. The prompt and its key are left out only when the keys come
// from redirected input, where nobody could answer them; in the window the report waits
// for its key wherever standard output goes. Everything written also reaches the host's
// console text (standard error), since the window closes with the end. The return code names the error (returnCodeFor).
#pragma once

#include <string>

#include "console/console.h"
#include "console/runtime_error.h"
#include "console/sound.h"
#include "host/host.h"

namespace skv {

// The message line without its line ends: "Overflow in module SKALVENT at address
// 0000:0000", or just "*Break*".
std::string errorReportLine(ErrorCode code);

[[noreturn]] void fatalError(ErrorCode code, Console& console, Host& host, Sound& sound);

}  // namespace skv
