// Text from outside the program (a log's fields, an argument, a file name) as it may be
// shown: on a terminal a control character could move the cursor, set the title, clear
// the screen or begin a line that looks like ours. Each is written out instead: \n, \r,
// \t, \e as \x1b, other control characters of C0, DEL and C1 as \xHH or \u0085, bytes
// that are no UTF-8 as \xHH, and the marks that turn text around or break lines
// (U+2028, U+2029, U+202A-U+202E, U+2066-U+2069) as \uHHHH. All else is kept.
#pragma once

#include <string>
#include <string_view>

namespace skv {

std::string shownText(std::string_view text);

}  // namespace skv
