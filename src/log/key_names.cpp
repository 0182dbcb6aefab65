/*
 * Turns key bytes into a name for the log and back. Both directions know three forms: a printable
 * CP865 character, a name from the key table, and hex. keyBytes() tests for the hex prefix first,
 * while keyName() falls back on hex last.
 */
#include "log/key_names.h"

#include <algorithm>
#include <cstdio>

#include "host/devices/cp865.h"
#include "host/devices/key_table.h"

namespace skv {

namespace {

// Space and 0x7F do not count, so they get a name or hex, not a character that is hard to see.
bool printable(std::string_view bytes) {
    if (bytes.size() != 1) return false;
    const auto c = static_cast<unsigned char>(bytes[0]);
    return (c > 0x20 && c < 0x7F) || c >= 0x80;
}

}  // namespace

std::string keyName(std::string_view bytes) {
    if (printable(bytes)) return cp865ToUtf8(bytes);
    if (std::optional<std::string> name = nameOfKeyBytes(bytes)) return *name;
    std::string hex = "hex:";
    for (char c : bytes) {
        char byte[4];
        std::snprintf(byte, sizeof byte, hex.size() > 4 ? " %02X" : "%02X", static_cast<unsigned char>(c));
        hex += byte;
    }
    return hex;
}

std::optional<std::string> keyBytes(std::string_view name) {
    if (name.substr(0, 4) == "hex:") {
        std::string bytes;
        std::string_view rest = name.substr(4);
        while (!rest.empty()) {
            unsigned value = 0;
            int used = 0;
            const std::string part(rest.substr(0, 3));
            // Each byte needs two digits: "hex:5" is refused because used is 1.
            if (std::sscanf(part.c_str(), "%2x%n", &value, &used) != 1 || used != 2) return std::nullopt;
            bytes += static_cast<char>(value);
            rest.remove_prefix(std::min<std::size_t>(3, rest.size()));
        }
        if (bytes.empty()) return std::nullopt;
        return bytes;
    }
    const std::string cp865 = utf8ToCp865(name, '\0');
    // The round trip refuses a name that changed in conversion.
    if (printable(cp865) && cp865ToUtf8(cp865) == name) return cp865;
    return namedKeyBytes(name);
}

}  // namespace skv
