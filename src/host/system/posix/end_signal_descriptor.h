// The end signals' wake-up for a host that waits on descriptors (see end_requests.h).
#pragma once

namespace skv {

// Readable once a signal came; -1 before watchEndRequests().
int endSignalDescriptor();

}  // namespace skv
