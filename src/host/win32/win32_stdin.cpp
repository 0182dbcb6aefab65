#include "host/win32/win32_stdin.h"

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <condition_variable>
#include <deque>
#include <mutex>

namespace skv {

namespace {

constexpr DWORD chunkBytes = 4096;
// The reader waits while this much is unread, so an endless pipe cannot fill the memory.
constexpr std::size_t mostBuffered = 64 * 1024;

bool redirectedHandle(DWORD which) {
    const HANDLE handle = GetStdHandle(which);
    if (handle == nullptr || handle == INVALID_HANDLE_VALUE) return false;
    const DWORD type = GetFileType(handle);
    return type == FILE_TYPE_DISK || type == FILE_TYPE_PIPE;
}

}  // namespace

struct Win32Stdin::State {
    HANDLE input = nullptr;
    std::function<void()> wake;
    mutable std::mutex mutex;
    std::condition_variable room;
    std::deque<std::uint8_t> bytes;
    bool eof = false;
    bool stopping = false;
};

namespace {

DWORD WINAPI readInput(void* parameter) {
    // The thread holds the state for as long as it runs, which may be past the owner.
    std::unique_ptr<std::shared_ptr<Win32Stdin::State>> held(static_cast<std::shared_ptr<Win32Stdin::State>*>(parameter));
    Win32Stdin::State& state = **held;
    for (;;) {
        {
            std::unique_lock lock(state.mutex);
            state.room.wait(lock, [&] { return state.stopping || state.bytes.size() < mostBuffered; });
            if (state.stopping) return 0;
        }
        unsigned char chunk[chunkBytes];
        DWORD got = 0;
        // A pipe whose writer closed gives ERROR_BROKEN_PIPE: the end, as any other failure.
        const bool ok = ReadFile(state.input, chunk, chunkBytes, &got, nullptr) && got > 0;
        {
            std::lock_guard lock(state.mutex);
            if (state.stopping) return 0;
            if (ok) state.bytes.insert(state.bytes.end(), chunk, chunk + got);
            else state.eof = true;
            // Under the lock: once the owner has said stop, nothing it handed over is used.
            state.wake();
        }
        if (!ok) return 0;
    }
}

}  // namespace

Win32Stdin::Win32Stdin(std::function<void()> wake) {
    if (!redirectedHandle(STD_INPUT_HANDLE)) return;
    state_ = std::make_shared<State>();
    state_->input = GetStdHandle(STD_INPUT_HANDLE);
    state_->wake = std::move(wake);
    auto* held = new std::shared_ptr<State>(state_);
    thread_ = CreateThread(nullptr, 0, readInput, held, 0, nullptr);
    if (!thread_) {
        delete held;
        state_->eof = true;
    }
}

Win32Stdin::~Win32Stdin() {
    if (!state_) return;
    {
        std::lock_guard lock(state_->mutex);
        state_->stopping = true;
    }
    state_->room.notify_all();
    if (thread_) {
        // A read waiting on a pipe is called off; the thread keeps its own share of the state.
        CancelSynchronousIo(thread_);
        WaitForSingleObject(thread_, 200);
        CloseHandle(thread_);
    }
}

bool Win32Stdin::poll() {
    if (!state_) return false;
    std::lock_guard lock(state_->mutex);
    return !state_->bytes.empty();
}

std::optional<std::uint8_t> Win32Stdin::take() {
    if (!state_) return std::nullopt;
    std::optional<std::uint8_t> byte;
    {
        std::lock_guard lock(state_->mutex);
        if (state_->bytes.empty()) return std::nullopt;
        byte = state_->bytes.front();
        state_->bytes.pop_front();
    }
    state_->room.notify_one();
    return byte;
}

bool Win32Stdin::ended() const {
    if (!state_) return false;
    std::lock_guard lock(state_->mutex);
    return state_->eof && state_->bytes.empty();
}

bool stdoutRedirected() { return redirectedHandle(STD_OUTPUT_HANDLE); }

}  // namespace skv
