// The participants table and the file that describes its columns. BIDS reads a table
// without `species` as one of people, so the columns it defines for other species are
// always there: species, age, sex and strain, n/a where a participant's is not known.
#pragma once

#include <optional>
#include <string>

namespace skv {

struct ParticipantFields {
    std::string species, age, sex, strain;  // empty when not given
    std::string ageUnit = "year";
};

// participants.tsv as it is to be: `table` (nothing when there is none yet) with our
// columns added where missing (n/a for the rows there), and the participant's row added or
// its n/a filled in. Nothing when it stays as it was. Throws BidsError for a table whose
// first column is not participant_id, and for a field that contradicts the table's.
std::optional<std::string> participantsTableWith(const std::optional<std::string>& text, const std::string& id,
                                                 const ParticipantFields& fields);

// participants.json with a description of each of our columns; those it has already, and
// its other columns, stay as they are. Nothing when it stays as it was. Throws BidsError
// for a file that is no JSON object, and for an age unit other than the one it names.
std::optional<std::string> participantsSidecarWith(const std::optional<std::string>& json, const ParticipantFields& fields);

}  // namespace skv
