// How an export puts its files into a dataset so that the next export sees the run whole
// or not at all, even after a kill or a power cut. Every file is first written whole into
// a temporary of its own in the dataset's folder; then a journal names each with its place;
// then each is renamed into place and the journal removed. An export that finds a journal
// (under the dataset's lock, so it is no live export's) finishes that run first, and clears
// temporaries that no journal names: those of an export stopped while it wrote them.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "host/system/staged_file.h"

namespace skv {

struct DatasetFile {
    std::filesystem::path name;  // within the dataset
    std::string bytes;
    OnExisting mode = OnExisting::refuse;
    // When set, makes the bytes instead, as they are written (a log's events).
    ByteProducer produce;
};

// Finishes what an earlier export left halfway, clears its temporaries and the empty
// folders of a run it never placed. Throws BidsError when that cannot be done.
void tidyDataset(const std::filesystem::path& dataset);

// Adds the files, in their order, as described above. Throws BidsError, or what a
// producer throws; a failure before the journal leaves nothing behind, one after it is
// finished by the next export.
void addToDataset(const std::filesystem::path& dataset, const std::vector<DatasetFile>& files);

}  // namespace skv
