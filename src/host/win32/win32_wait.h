// The window's idle: a waitable timer for the wake time and the system's events for an end
// request and piped input, waited on together with the thread's messages, so that a key
// ends the wait at once. The timer is a high-resolution one where Windows has it
// (Windows 10 1803 on); elsewhere a plain one, with the system's timer at 1 ms meanwhile.
#pragma once

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <chrono>

namespace skv {

class Win32Wait {
public:
    enum class Woke { time, event, message };

    // Each of `watched` that is not null also ends a wait while it is set.
    // Throws std::runtime_error when Windows gives no timer.
    Win32Wait(HANDLE watched, HANDLE moreWatched);
    ~Win32Wait();
    Win32Wait(const Win32Wait&) = delete;
    Win32Wait& operator=(const Win32Wait&) = delete;

    // Waits `duration` at most; a message in the thread's queue (one seen before included)
    // or a watched event ends it early.
    Woke wait(std::chrono::steady_clock::duration duration);
    bool highResolution() const { return highResolution_; }

private:
    HANDLE timer_ = nullptr;
    HANDLE handles_[3] = {};
    DWORD count_ = 0;
    bool highResolution_ = false;
};

}  // namespace skv
