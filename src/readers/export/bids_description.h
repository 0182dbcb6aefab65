// dataset_description.json: what the dataset is and who made it. Its Authors come from
// --author, or from the description already there; those there are kept.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace skv {

// A new description of the dataset named `name`, made by this program's `version`.
std::string datasetDescription(const std::string& name, const std::string& version, const std::vector<std::string>& authors);

// The description `json` with `authors` added after its own, each once; nothing when it
// stays as it was. Throws BidsError for a file that is no JSON object or whose Authors are
// no list of names.
std::optional<std::string> descriptionWithAuthors(const std::string& json, const std::vector<std::string>& authors);

}  // namespace skv
