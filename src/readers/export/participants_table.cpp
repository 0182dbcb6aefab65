/*
 * Brings a BIDS participants table and its JSON sidecar up to date for one participant, working on
 * text in memory and leaving reading and writing to the caller. Both functions follow one pattern:
 * parse what exists or start afresh, add only what is absent, refuse a contradiction by throwing,
 * and return text only when something changed. A missing input counts as a change, so a first
 * export yields both texts.
 */
#include "readers/export/participants_table.h"

#include <algorithm>

#include "readers/export/bids_export.h"
#include "readers/export/bids_json.h"
#include "readers/export/bids_table.h"

namespace skv {

namespace {

constexpr const char* ourColumns[] = {"species", "age", "sex", "strain"};

// Any name not matched falls through to strain, so a column added to ourColumns needs a branch of
// its own here.
const std::string& fieldOf(const ParticipantFields& f, std::string_view column) {
    return column == "species" ? f.species : column == "age" ? f.age : column == "sex" ? f.sex : f.strain;
}

}  // namespace

std::optional<std::string> participantsTableWith(const std::optional<std::string>& text, const std::string& id,
                                                 const ParticipantFields& fields) {
    BidsTable table(text, "participant_id", "participants.tsv", "participants table");
    bool changed = !text;
    // addColumn stands left of the || so that it runs for each column; the other way round, the
    // first change would short-circuit the rest.
    for (const char* column : ourColumns) changed = table.addColumn(column) || changed;
    std::vector<std::string>* row = table.row(id);
    if (!row) {
        row = &table.addRow(id);
        changed = true;
    }
    for (const char* column : ourColumns) {
        const std::string& given = fieldOf(fields, column);
        std::string& cell = table.cell(*row, column);
        // An empty field says nothing about the participant, so it neither erases a known value
        // nor conflicts with it.
        if (given.empty() || cell == given) continue;
        // Only n/a may be overwritten: with age "12" given, a cell of "n/a" becomes "12", while
        // "11" throws.
        if (cell != "n/a")
            throw BidsError("participants.tsv gives " + id + " the " + column + " '" + cell + "', not '" + given +
                            "'; a participant has one");
        cell = given;
        changed = true;
    }
    if (!changed) return std::nullopt;
    return table.text();
}

std::optional<std::string> participantsSidecarWith(const std::optional<std::string>& json, const ParticipantFields& fields) {
    BidsJson sidecar = BidsJson::object();
    if (json) {
        // With exceptions off, malformed text parses to a discarded value, which is no object and
        // so meets the same error below.
        sidecar = BidsJson::parse(*json, nullptr, false);
        if (!sidecar.is_object()) throw BidsError("participants.json is no JSON object; it is left as it is");
    }
    const BidsJson ours = {
        {"participant_id", {{"Description", "The participant: the subject of the session logs."}}},
        {"species",
         {{"Description", "The species, as its binomial name (for example Rattus norvegicus); n/a when it was not given."}}},
        {"age", {{"Description", "Age of the participant; n/a when it was not given."}, {"Units", fields.ageUnit}}},
        {"sex",
         {{"Description", "Sex of the participant; n/a when it was not given."},
          {"Levels", {{"male", "male"}, {"female", "female"}, {"other", "other"}}}}},
        {"strain", {{"Description", "The strain of the species; n/a when it was not given."}}},
    };
    // The unit matters only when an age is given; without one, a sidecar in other units passes and
    // keeps them.
    if (sidecar.contains("age") && sidecar["age"].is_object() && sidecar["age"].contains("Units") && !fields.age.empty() &&
        sidecar["age"]["Units"] != fields.ageUnit)
        throw BidsError("participants.json gives ages in " + sidecar["age"]["Units"].dump() + ", not in " + fields.ageUnit +
                        "; give --age-unit to match");
    bool changed = !json;
    for (const auto& [column, description] : ours.items())
        if (!sidecar.contains(column)) {
            sidecar[column] = description;
            changed = true;
        }
    if (!changed) return std::nullopt;
    return bidsJsonText(sidecar);
}

}  // namespace skv
