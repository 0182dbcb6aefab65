// Set while bytes or the end of redirected input wait to be taken from StdinKeys, for a
// window host to wait on beside its messages; nothing for the keyboard or a file, whose
// bytes are always there.
#pragma once

#include <windows.h>

#include "host/system/stdin_keys.h"

namespace skv {

HANDLE stdinArrivalEvent(const StdinKeys& keys);

}  // namespace skv
