// What a command prints is only done once it has reached its standard output: a full
// disk or /dev/full must not end in a status that says it was.
#pragma once

namespace skv {

// Puts std::cout through a buffer of the program's own that keeps the reason of the first
// write that failed, so that it can be told even when that write came long before the end
// (a buffer filled, or std::cerr flushing std::cout before it writes). Called once, first.
void keepStandardOutputErrors();

// The command's status once its output is flushed: when the output could not be written,
// that is said on standard error, and a status of 0 becomes 1.
int withOutputWritten(int status);

}  // namespace skv
