// Keys from redirected standard input on Windows: when it is a file or a pipe, each byte is
// one key and the keyboard is not read; a console or the NUL device leaves the keyboard in
// charge. A thread of its own reads (a pipe's ReadFile waits for the writer) and wakes the
// window's wait as bytes or the end arrive, so taking a key never waits.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "host/devices/redirected_keys.h"

namespace skv {

class Win32Stdin final : public RedirectedKeys {
public:
    // `wake` is called from the reading thread.
    explicit Win32Stdin(std::function<void()> wake);
    ~Win32Stdin();
    Win32Stdin(const Win32Stdin&) = delete;
    Win32Stdin& operator=(const Win32Stdin&) = delete;

    bool redirected() const override { return state_ != nullptr; }
    bool poll() override;
    std::optional<std::uint8_t> take() override;
    bool ended() const override;

    struct State;

private:
    std::shared_ptr<State> state_;
    void* thread_ = nullptr;
};

// Standard output goes to a file or a pipe rather than a console (or NUL).
bool stdoutRedirected();

}  // namespace skv
