// The built-in interpreter's "dir": the listing of the current directory written through
// the system console, with /P stopping at every full screen with "Press any key to
// continue . . ." until a key. Ctrl-Break at that prompt breaks the listing off, as ^C did.
#pragma once

#include <string>
#include <vector>

#include "console/system_console.h"
#include "host/host.h"

namespace skv {

// `arguments`: the words after "dir", switches beginning with '/'.
void runDirCommand(const std::vector<std::string>& arguments, SystemConsole& out, Host& host);

}  // namespace skv
