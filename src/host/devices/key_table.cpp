/*
 * Keeps one list of key names with their bytes and answers lookups in both directions by scanning
 * it from the front. The order of the list therefore decides which name wins when several share
 * the same bytes.
 */
#include "host/devices/key_table.h"

#include "host/devices/pc_keys.h"

namespace skv {

const std::vector<NamedKey>& namedKeys() {
    // Built on the first call and kept for the rest of the run, so the returned reference stays
    // valid.
    static const std::vector<NamedKey> keys = [] {
        using namespace pcScan;
        std::vector<NamedKey> k = {
            {"enter", "\r"},
            {"esc", "\x1b"},
            {"backspace", "\b"},
            {"tab", "\t"},
            {"space", " "},
            {"up", extended(up)},
            {"down", extended(down)},
            {"left", extended(left)},
            {"right", extended(right)},
            {"home", extended(home)},
            {"end", extended(end)},
            {"pgup", extended(pageUp)},
            {"pgdn", extended(pageDown)},
            {"ins", extended(insert)},
            {"del", extended(del)},
            {"ctrl-left", extended(ctrlLeft)},
            {"ctrl-right", extended(ctrlRight)},
            {"ctrl-end", extended(ctrlEnd)},
            {"ctrl-home", extended(ctrlHome)},
        };
        // These must stay behind the keys above: ctrl-h, ctrl-i and ctrl-m give 8, 9 and 13, the
        // bytes of backspace, tab and enter, and nameOfKeyBytes takes the first match.
        for (char c = 'a'; c <= 'z'; ++c) k.push_back({std::string("ctrl-") + c, std::string(1, static_cast<char>(c - 'a' + 1))});
        for (char c = 'a'; c <= 'z'; ++c) k.push_back({std::string("alt-") + c, extended(letter(c))});
        for (int f = 1; f <= 12; ++f) k.push_back({"f" + std::to_string(f), extended(functionKey(f))});
        return k;
    }();
    return keys;
}

std::optional<std::string> namedKeyBytes(std::string_view name) {
    for (const NamedKey& key : namedKeys())
        if (key.name == name) return key.bytes;
    return std::nullopt;
}

std::optional<std::string> nameOfKeyBytes(std::string_view bytes) {
    for (const NamedKey& key : namedKeys())
        if (key.bytes == bytes) return key.name;
    return std::nullopt;
}

}  // namespace skv
