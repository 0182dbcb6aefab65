#include "host/system/windows_names.h"

#include <array>
#include <cctype>

namespace skv {

namespace {

constexpr std::string_view forbidden = "<>:\"/\\|?*";

char upper(char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); }

bool sameLetters(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (upper(a[i]) != upper(b[i])) return false;
    return true;
}

// CON, NUL.txt and NUL.tar.gz all open the device: the part before the first dot counts,
// blanks before that dot dropped.
std::optional<std::string> deviceIn(std::string_view name) {
    std::string_view base = name.substr(0, name.find('.'));
    while (!base.empty() && base.back() == ' ') base.remove_suffix(1);
    static constexpr std::array<std::string_view, 6> fixed{"CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$"};
    for (std::string_view device : fixed)
        if (sameLetters(base, device)) return std::string(device);
    // COM0 to COM9 and LPT0 to LPT9, and the superscript 1, 2 and 3 Windows also takes,
    // told in ASCII, which the screen's code page and the log both hold.
    struct Digit {
        std::string_view spelled;
        char ascii;
    };
    static constexpr std::array<Digit, 13> digits{{{"0", '0'}, {"1", '1'}, {"2", '2'}, {"3", '3'}, {"4", '4'},
                                                   {"5", '5'}, {"6", '6'}, {"7", '7'}, {"8", '8'}, {"9", '9'},
                                                   {"\xC2\xB9", '1'}, {"\xC2\xB2", '2'}, {"\xC2\xB3", '3'}}};
    for (std::string_view port : {std::string_view("COM"), std::string_view("LPT")})
        for (const Digit& digit : digits)
            if (base.size() == port.size() + digit.spelled.size() && sameLetters(base.substr(0, 3), port) &&
                base.substr(3) == digit.spelled)
                return std::string(port) + digit.ascii;
    return std::nullopt;
}

bool isDrive(std::string_view name) {
    return name.size() >= 2 && name[1] == ':' && std::isalpha(static_cast<unsigned char>(name[0]));
}

}  // namespace

std::optional<std::string> windowsNameRefusal(std::string_view name) {
    if (isDrive(name))
        return std::string(name.substr(0, 2)) + " names a drive: give a name in this folder";
    if (name.find(':') != std::string_view::npos) return "Windows takes ':' for a hidden stream of another file";
    for (char c : name) {
        if (static_cast<unsigned char>(c) < 0x20) return "Windows allows no control character in a name";
        if (forbidden.find(c) != std::string_view::npos) return std::string("Windows allows no ") + c + " in a name";
    }
    if (const auto device = deviceIn(name))
        return *device + " is a device in Windows, with or without an extension";
    if (!name.empty() && (name.back() == '.' || name.back() == ' '))
        return "Windows drops a dot or a space at the end of a name";
    return std::nullopt;
}

std::optional<std::string> windowsRelativePathRefusal(std::string_view path) {
    if (!path.empty() && (path.front() == '/' || path.front() == '\\'))
        return "a name from the drive's root: give a name in this folder";
    while (!path.empty()) {
        const std::size_t end = path.find_first_of("/\\");
        const std::string_view part = path.substr(0, end);
        if (part != "." && part != "..")
            if (auto refusal = windowsNameRefusal(part)) return refusal;
        if (end == std::string_view::npos) break;
        path.remove_prefix(end + 1);
    }
    return std::nullopt;
}

}  // namespace skv
