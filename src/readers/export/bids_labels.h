// BIDS labels made of a log's words: names hold letters beyond ASCII ("Bjørn", "Mäuschen"),
// BIDS labels only ASCII letters and digits. A Latin letter becomes its base letter or the
// letters it is written as (ø o, ä a, å a, æ ae, ß ss, þ th), marks over letters go, and
// what is neither a letter nor a digit is left out.
#pragma once

#include <string>
#include <string_view>

namespace skv {

// A BIDS label: ASCII letters and digits only (and at least one).
bool isBidsLabel(std::string_view text);

// The label for a UTF-8 name: "Bjørn" "Bjorn", "Mäuschen Ø-3" "MauschenO3", "rat 7" "rat7";
// empty when nothing of it is a letter or digit.
std::string bidsLabelFor(std::string_view name);

}  // namespace skv
