// Text from outside shown with its control characters written out, and all else kept.
#include <gtest/gtest.h>

#include "host/system/shown_text.h"

namespace skv {
namespace {

TEST(ShownText, ControlCharactersAreWrittenOutAndTheRestIsKept) {
    const struct {
        const char* what;
        // Held as std::string so the NUL case can give its length, 8, and keep the two bytes after
        // the NUL.
        std::string text, shown;
    } cases[] = {
        {"plain text", "rat 7; Kåre Øst \\ \"x\"", "rat 7; Kåre Øst \\ \"x\""},
        {"a title-setting sequence", "\x1b]0;owned\x07", "\\x1b]0;owned\\x07"},
        {"a forged report line", "Ann\nblack: total count 100.0 %", "Ann\\nblack: total count 100.0 %"},
        {"carriage return, tab, NUL and DEL", std::string("a\rb\tc\0d\x7f", 8), "a\\rb\\tc\\x00d\\x7f"},
        {"C1 controls as UTF-8 (CSI, NEL)", "\xc2\x9b" "2J \xc2\x85", "\\u009b2J \\u0085"},
        {"bytes that are no UTF-8", "\x9b" "2J \xff \xc3", "\\x9b2J \\xff \\xc3"},
        {"an overlong slash and a surrogate", "\xc0\xaf \xed\xa0\x80", "\\xc0\\xaf \\xed\\xa0\\x80"},
        {"marks that turn text around or break lines", "a\u202ecba\u2066 \u2028", "a\\u202ecba\\u2066 \\u2028"},
        {"four-byte letters stay", "\U0001F400", "\U0001F400"},
    };
    for (const auto& c : cases) EXPECT_EQ(shownText(c.text), c.shown) << c.what;
}

}  // namespace
}  // namespace skv
