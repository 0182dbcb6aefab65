// The dataset's JSON files as BIDS tools and people read them: two-space indents, keys in
// the order written, UTF-8 as it is (a byte that is none shows as U+FFFD, never an error).
#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace skv {

using BidsJson = nlohmann::ordered_json;

inline std::string bidsJsonText(const BidsJson& json) {
    return json.dump(2, ' ', false, BidsJson::error_handler_t::replace) + "\n";
}

}  // namespace skv
