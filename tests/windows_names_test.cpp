// The names Windows will not hold, as a table: each refused with the rule it breaks, and
// the names an observer in a Nordic lab types kept as they are.
#include <gtest/gtest.h>

#include <string>

#include "host/system/windows_names.h"

namespace skv {
namespace {

// A row of the refusal table and of the path table. A null `refusal` is allowed only in the path
// table, whose loop replaces it before comparing; the name table's loop compares it as text, which
// is undefined for a null pointer.
struct Case {
    const char* name;
    const char* refusal;  // nullptr: held as it is
};

// The expected text also fixes which rule answers. One letter before the colon is a drive (`a:b`),
// more are a stream (`ab:cd`). A device is recognised in any case, up to the first dot and without
// trailing spaces, so `Nul.tar.gz` and `prn .txt` both count, and a superscript two in UTF-8
// counts as the digit in COM2.
TEST(WindowsNames, EachNameWindowsWouldTurnIntoAnotherFileIsRefusedWithItsRule) {
    const Case cases[] = {
        {"c:drive", "c: names a drive: give a name in this folder"},
        {"Z:", "Z: names a drive: give a name in this folder"},
        {"ab:cd", "Windows takes ':' for a hidden stream of another file"},
        {"a:b", "a: names a drive: give a name in this folder"},
        {"data:2", "Windows takes ':' for a hidden stream of another file"},
        {"con", "CON is a device in Windows, with or without an extension"},
        {"aux.skv", "AUX is a device in Windows, with or without an extension"},
        {"Nul.tar.gz", "NUL is a device in Windows, with or without an extension"},
        {"prn .txt", "PRN is a device in Windows, with or without an extension"},
        {"com1", "COM1 is a device in Windows, with or without an extension"},
        {"LPT9.csv", "LPT9 is a device in Windows, with or without an extension"},
        {"com\xC2\xB2", "COM2 is a device in Windows, with or without an extension"},
        {"CONIN$", "CONIN$ is a device in Windows, with or without an extension"},
        {"conout$.skv", "CONOUT$ is a device in Windows, with or without an extension"},
        {"x.", "Windows drops a dot or a space at the end of a name"},
        {"x ", "Windows drops a dot or a space at the end of a name"},
        {".", "Windows drops a dot or a space at the end of a name"},
        {"a*b", "Windows allows no * in a name"},
        {"what?", "Windows allows no ? in a name"},
        {"\"quoted\"", "Windows allows no \" in a name"},
        {"a<b>c", "Windows allows no < in a name"},
        {"a|b", "Windows allows no | in a name"},
        {"a\\b", "Windows allows no \\ in a name"},
        {"tab\there", "Windows allows no control character in a name"},
    };
    for (const Case& c : cases) {
        const auto refusal = windowsNameRefusal(c.name);
        // Stops the test at a name that was not refused, since the next line dereferences the
        // result.
        ASSERT_TRUE(refusal) << c.name;
        EXPECT_EQ(*refusal, c.refusal) << c.name;
    }
}

// Near misses of the rules: `com10` and `lpt` lack the single digit, `console` merely begins like
// a device, and the dots in `x..skv` are not at the end.
TEST(WindowsNames, NordicAndOtherOrdinaryNamesAreHeld) {
    // Some literals are split because a hex escape takes every hex digit after it: unsplit, the
    // `d` of `d.skv` would join `\xB8`.
    for (const char* name : {"pr\xC3\xB8ve", "\xC3\x85se \xC3\xA6\xC3\xB8\xC3\xA5 \xC3\x86\xC3\x98\xC3\x85",
                             "r\xC3\xB8" "d.skv", "Bj\xC3\xB6rk-\xC3\xBC\xC3\xA9", "console", "com10", "lpt",
                             "nul-data", "auxiliary.skv", "a.b.c", " lead", "x..skv", "session 2 (am)", "50%",
                             "a#b&c", "\xCE\x94" "1"})
        EXPECT_FALSE(windowsNameRefusal(name)) << name << ": " << windowsNameRefusal(name).value_or("");
}

// Either slash separates parts. `.` and `..` pass as parts here, though `.` alone is refused as a
// name.
TEST(WindowsNames, APathIsCheckedPartByPartAndMayNotStartAtTheRoot) {
    const Case cases[] = {
        {"data/x.csv", nullptr},
        {"data\\day 1\\x.csv", nullptr},
        {"../shared/x.csv", nullptr},
        {"./x.csv", nullptr},
        {"data/con/x.csv", "CON is a device in Windows, with or without an extension"},
        {"data./x.csv", "Windows drops a dot or a space at the end of a name"},
        {"data/ab:cd.csv", "Windows takes ':' for a hidden stream of another file"},
        {"c:x/y", "c: names a drive: give a name in this folder"},
        {"/x", "a name from the drive's root: give a name in this folder"},
        {"\\x", "a name from the drive's root: give a name in this folder"},
    };
    for (const Case& c : cases) {
        const auto refusal = windowsRelativePathRefusal(c.name);
        // Acceptance becomes "(held)" on both sides, so a null expectation is never compared as
        // text and a mismatch prints readably.
        EXPECT_EQ(refusal.value_or("(held)"), c.refusal ? c.refusal : "(held)") << c.name;
    }
}

}  // namespace
}  // namespace skv
