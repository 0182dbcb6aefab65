// File name patterns of the command interpreter: * stands for any run of characters, ? for
// exactly one, and letters match without regard to case (the code page's Nordic and
// accented letters as well as A to Z).
#pragma once

#include <cstdint>
#include <string_view>

namespace skv {

// Both in code page 865. "*.*" matches every name, with or without a dot, as it always has.
bool matchesPattern(std::string_view name, std::string_view pattern);

// The upper-case form of a code page 865 letter; other bytes unchanged.
std::uint8_t upperCp865(std::uint8_t byte);

}  // namespace skv
