// Redirected standard input on Windows. A file is read as it is needed; a pipe has no
// way to ask whether a read would wait, so a thread of its own reads it into a buffer
// and sets an event while something (bytes, or the end) waits there.
#include <io.h>
#include <windows.h>

#include <mutex>

#include "host/system/stdin_keys.h"
#include "host/system/win32/stdin_arrival.h"

namespace skv {

namespace {

constexpr DWORD chunkBytes = 4096;
// How long the end waits for the reading thread after asking it to stop.
constexpr DWORD stopWaitMs = 200;

HANDLE systemHandle(int fd) {
    if (fd < 0) return INVALID_HANDLE_VALUE;
    return reinterpret_cast<HANDLE>(_get_osfhandle(fd));
}

}  // namespace

struct StdinKeys::Reader {
    explicit Reader(HANDLE input) : input(input), arrival(::CreateEventW(nullptr, TRUE, FALSE, nullptr)) {
        thread = ::CreateThread(nullptr, 0, &Reader::run, this, 0, nullptr);
    }
    ~Reader() {
        if (thread) ::CloseHandle(thread);
        ::CloseHandle(arrival);
    }

    // A read of a pipe waits for its writer: cut it short and let the thread finish. False
    // when it would not (the system could not cancel the read): then the thread keeps
    // this reader for the rest of the process.
    bool stop() {
        if (!thread) return true;
        ::CancelSynchronousIo(thread);
        return ::WaitForSingleObject(thread, stopWaitMs) == WAIT_OBJECT_0;
    }

    static DWORD WINAPI run(void* self) {
        auto& reader = *static_cast<Reader*>(self);
        unsigned char chunk[chunkBytes];
        for (;;) {
            DWORD got = 0;
            const bool read = ::ReadFile(reader.input, chunk, chunkBytes, &got, nullptr) != 0;
            std::lock_guard lock(reader.mutex);
            if (!read || got == 0) {
                // A closed pipe, an error or a cancelled read: the input has ended.
                reader.ended = true;
                ::SetEvent(reader.arrival);
                return 0;
            }
            reader.arrived.insert(reader.arrived.end(), chunk, chunk + got);
            ::SetEvent(reader.arrival);
        }
    }

    // Moves what arrived into `into`; true once the input has ended.
    bool takeArrived(std::deque<std::uint8_t>& into) {
        std::lock_guard lock(mutex);
        into.insert(into.end(), arrived.begin(), arrived.end());
        arrived.clear();
        if (!ended) ::ResetEvent(arrival);
        return ended;
    }

    HANDLE input;
    HANDLE arrival;
    HANDLE thread = nullptr;
    std::mutex mutex;
    std::deque<std::uint8_t> arrived;
    bool ended = false;
};

StdinKeys::Source StdinKeys::classify(int fd) {
    const HANDLE h = systemHandle(fd);
    if (h == INVALID_HANDLE_VALUE || h == nullptr) return Source::keyboard;
    switch (::GetFileType(h)) {
        case FILE_TYPE_DISK: return Source::file;
        case FILE_TYPE_PIPE: return Source::stream;
        // A console, NUL or another device.
        default: return Source::keyboard;
    }
}

StdinKeys::StdinKeys(int fd) : fd_(fd), source_(classify(fd)), eof_(false) {
    if (source_ == Source::stream) reader_ = std::make_unique<Reader>(systemHandle(fd));
}

StdinKeys::~StdinKeys() {
    // Never free what a reading thread still uses.
    if (reader_ && !reader_->stop()) static_cast<void>(reader_.release());
}

void StdinKeys::readAvailable() {
    if (eof_ || source_ == Source::keyboard) return;
    if (reader_) {
        eof_ = reader_->takeArrived(buffer_);
        return;
    }
    unsigned char chunk[chunkBytes];
    DWORD got = 0;
    if (::ReadFile(systemHandle(fd_), chunk, chunkBytes, &got, nullptr) && got > 0) {
        buffer_.insert(buffer_.end(), chunk, chunk + got);
    } else {
        eof_ = true;
    }
}

HANDLE stdinArrivalEvent(const StdinKeys& keys) { return keys.reader() ? keys.reader()->arrival : nullptr; }

}  // namespace skv
