// A text file of a dataset (a table, a JSON description) read before it is changed. It is
// read with a bound, and only as a file of its own: a link, a device or a FIFO at its
// name, or a file larger than any such file, is refused with a message (never an abort or
// a wait).
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace skv {

// A table of a hundred thousand participants with a dozen columns is a few MiB.
constexpr std::size_t maxDatasetTextBytes = 16u << 20;

// The whole file; nothing when there is none. Throws BidsError.
std::optional<std::string> readDatasetText(const std::filesystem::path& file);

}  // namespace skv
