/*
 * Each wait() arms one timer relative to now, sleeps on it together with the watched events and
 * the message queue, and reports what ended the sleep. The constructor picks the timer and fills
 * handles_ in the order by which wait() reads the result. With a plain timer the finer system tick
 * lasts from construction to destruction.
 */
#include "host/win32/win32_wait.h"

#include <mmsystem.h>

#include <algorithm>
#include <stdexcept>
#include <string>

namespace skv {

namespace {

#ifndef CREATE_WAITABLE_TIMER_HIGH_RESOLUTION
constexpr DWORD CREATE_WAITABLE_TIMER_HIGH_RESOLUTION = 0x00000002;
#endif

}  // namespace

Win32Wait::Win32Wait(HANDLE watched, HANDLE moreWatched) {
    timer_ = CreateWaitableTimerExW(nullptr, nullptr, CREATE_WAITABLE_TIMER_HIGH_RESOLUTION, TIMER_ALL_ACCESS);
    highResolution_ = timer_ != nullptr;
    if (!timer_) timer_ = CreateWaitableTimerExW(nullptr, nullptr, 0, TIMER_ALL_ACCESS);
    if (!timer_)
        throw std::runtime_error("cannot open the window: no waitable timer (error " +
                                 std::to_string(GetLastError()) + ")");
    // The timer must stay at index 0, which wait() reads as time; null events are skipped, so the
    // array has no gaps.
    handles_[count_++] = timer_;
    for (HANDLE handle : {watched, moreWatched})
        if (handle) handles_[count_++] = handle;
    // A plain timer keeps the system's tick, 15.6 ms unless asked for finer.
    if (!highResolution_) timeBeginPeriod(1);
}

Win32Wait::~Win32Wait() {
    if (!highResolution_) timeEndPeriod(1);
    CloseHandle(timer_);
}

Win32Wait::Woke Win32Wait::wait(std::chrono::steady_clock::duration duration) {
    // In units of 100 ns; negative is relative to now.
    const auto ticks = std::chrono::duration_cast<std::chrono::duration<long long, std::ratio<1, 10'000'000>>>(duration);
    LARGE_INTEGER due;
    // 5 ms become 50,000 ticks and a due time of -50,000. A zero or negative duration becomes one
    // tick, as only a negative value is relative.
    due.QuadPart = -std::max<long long>(ticks.count(), 1);
    if (!SetWaitableTimer(timer_, &due, 0, nullptr, nullptr, FALSE)) return Woke::time;
    const DWORD woke = MsgWaitForMultipleObjectsEx(count_, handles_, INFINITE, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
    if (woke == WAIT_OBJECT_0) return Woke::time;
    CancelWaitableTimer(timer_);
    // With two events count_ is 3: results 1 and 2 are events, 3 is a message.
    if (woke > WAIT_OBJECT_0 && woke < WAIT_OBJECT_0 + count_) return Woke::event;
    return Woke::message;
}

}  // namespace skv
