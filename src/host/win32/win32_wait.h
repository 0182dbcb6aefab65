// The window's idle: a waitable timer for the wake time and one event for other threads
// (an end request, piped input), waited on together with the thread's messages, so that a
// key ends the wait at once. The timer is a high-resolution one where Windows has it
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

    // `watched`, when given, also ends a wait once set (the console's end request).
    // Throws std::runtime_error when Windows gives no timer or event.
    explicit Win32Wait(HANDLE watched = nullptr);
    ~Win32Wait();
    Win32Wait(const Win32Wait&) = delete;
    Win32Wait& operator=(const Win32Wait&) = delete;

    // Waits `duration` at most; a message in the thread's queue (one seen before included)
    // or the event ends it early.
    Woke wait(std::chrono::steady_clock::duration duration);
    // Ends the current or next wait; from any thread.
    void wake() const { SetEvent(event_); }
    bool highResolution() const { return highResolution_; }

private:
    HANDLE timer_ = nullptr;
    HANDLE event_ = nullptr;
    HANDLE watched_ = nullptr;
    bool highResolution_ = false;
};

}  // namespace skv
