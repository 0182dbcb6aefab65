// What a command prints is only done once it has reached its standard output: a full
// disk or /dev/full must not end in a status that says it was.
#pragma once

namespace skv {

// The command's status once its output is flushed: when the output could not be written,
// that is said on standard error, and a status of 0 becomes 1.
int withOutputWritten(int status);

}  // namespace skv
