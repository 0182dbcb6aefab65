// UTF-8 inside the program, UTF-16 at the system's calls.
#pragma once

#include <string>
#include <string_view>

namespace skv {

std::wstring wideFromUtf8(std::string_view text);
std::string utf8FromWide(std::wstring_view text);

}  // namespace skv
