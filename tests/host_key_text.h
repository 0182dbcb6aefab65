// Keys as a line of text for a test's message: each key's bytes in hex, marked when it is
// Ctrl-Break or an auto-repeat.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "host/host.h"

inline std::string hostKeysText(const std::vector<skv::HostKey>& keys) {
    std::string out;
    for (const skv::HostKey& k : keys) {
        if (k.ctrlBreak) out += "[break]";
        if (k.repeat) out += "[repeat]";
        for (unsigned char b : k.bytes) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "%02x", b);
            out += buf;
        }
        out += ' ';
    }
    return out;
}
