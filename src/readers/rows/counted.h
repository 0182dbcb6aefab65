// A count with its noun in the number it takes: "1 event", "2 events".
#pragma once

#include <string>
#include <string_view>

namespace skv {

inline std::string counted(long long n, std::string_view one, std::string_view many) {
    std::string text = std::to_string(n);
    text += ' ';
    text += n == 1 ? one : many;
    return text;
}

}  // namespace skv
