/*
 * Makes and extends the JSON text of a dataset's description. Both public functions pass their
 * authors through addAuthors, whose result tells descriptionWithAuthors whether there is anything
 * to write.
 */
#include "readers/export/bids_description.h"

#include <algorithm>

#include "readers/export/bids_export.h"
#include "readers/export/bids_json.h"

namespace skv {

namespace {

using Json = BidsJson;

// Adds each author not there yet; whether any was.
bool addAuthors(Json& description, const std::vector<std::string>& authors) {
    if (authors.empty()) return false;
    // Indexing a missing key adds it as null, which the next line turns into an empty list.
    // Without authors the return above leaves the key out and an existing list unchecked.
    Json& list = description["Authors"];
    if (list.is_null()) list = Json::array();
    if (!list.is_array() || !std::all_of(list.begin(), list.end(), [](const Json& a) { return a.is_string(); }))
        throw BidsError("the Authors of dataset_description.json are no list of names; it is left as it is");
    bool added = false;
    // The search also sees names just added, so A, B, B on top of A gives A, B.
    for (const std::string& a : authors)
        if (std::find(list.begin(), list.end(), a) == list.end()) {
            list.push_back(a);
            added = true;
        }
    return added;
}

}  // namespace

std::string datasetDescription(const std::string& name, const std::string& version, const std::vector<std::string>& authors) {
    Json description = {
        {"Name", name},
        {"BIDSVersion", "1.8.0"},
        {"DatasetType", "raw"},
    };
    addAuthors(description, authors);
    description["GeneratedBy"] = Json::array(
        {{{"Name", "Skalventor"}, {"Version", version}, {"Description", "skalventor export --bids, from session logs"}}});
    return bidsJsonText(description);
}

std::optional<std::string> descriptionWithAuthors(const std::string& json, const std::vector<std::string>& authors) {
    // With exceptions off, text that does not parse gives a discarded value, which is no object
    // and is refused below.
    Json description = Json::parse(json, nullptr, false);
    if (!description.is_object()) throw BidsError("dataset_description.json is no JSON object; it is left as it is");
    if (!addAuthors(description, authors)) return std::nullopt;
    return bidsJsonText(description);
}

}  // namespace skv
