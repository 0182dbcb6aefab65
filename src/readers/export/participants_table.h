// A dataset's participants.tsv, read to add a participant. It is read as a stream with a
// bound, and only as a file of its own: a link, a device or a FIFO at its name, or a table
// larger than any participants table, is refused with a message (never an abort or a wait).
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace skv {

// A table of a hundred thousand participants with a dozen columns is a few MiB.
constexpr std::size_t maxParticipantsBytes = 16u << 20;

// The table in `file` with `id` in its first column: nothing when it has that row already,
// else the whole table with the row added (n/a in the columns after the first), or a new
// table when there is none. Throws BidsError.
std::optional<std::string> participantsWith(const std::filesystem::path& file, const std::string& id);

}  // namespace skv
