// Keys from redirected standard input (a file or a pipe), each byte one key, whichever
// system reads them. Taking a key never waits.
#pragma once

#include <cstdint>
#include <optional>

namespace skv {

class RedirectedKeys {
public:
    virtual ~RedirectedKeys() = default;

    // Standard input is a file or a pipe: the keys come from it, not from the keyboard.
    virtual bool redirected() const = 0;
    // True when a key is waiting (reading what is already there, without waiting).
    virtual bool poll() = 0;
    // The next byte, if one is already there.
    virtual std::optional<std::uint8_t> take() = 0;
    // The input has reached its end and every byte of it has been taken.
    virtual bool ended() const = 0;
};

}  // namespace skv
