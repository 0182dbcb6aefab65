// A helper thread's lifetime in one place: the lock its owner shares with it, the
// condition it sleeps on, the request to stop and the join. The thread's loop sleeps in
// wait(), waitFor() or waitUntil(), which give false once a stop has been asked for; the
// owner's destructor calls stop() before anything the loop uses goes away.
#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace skv {

class WorkerThread {
public:
    using Lock = std::unique_lock<std::mutex>;

    WorkerThread() = default;
    ~WorkerThread() { stop(); }
    WorkerThread(const WorkerThread&) = delete;
    WorkerThread& operator=(const WorkerThread&) = delete;

    void start(std::function<void()> loop);
    // Asks the loop to end, wakes it (and, through `interrupt`, whatever else it may be
    // blocked in), then joins. Once is enough; later calls do nothing.
    void stop(const std::function<void()>& interrupt = {});

    std::mutex& mutex() { return mutex_; }
    // Wakes the loop's wait; the change it is to see was made under the lock.
    void notify() { wake_.notify_one(); }
    // Under the lock.
    bool stopping() const { return stopping_; }

    template <class Ready>
    bool wait(Lock& lock, Ready ready) {
        wake_.wait(lock, [&] { return stopping_ || ready(); });
        return !stopping_;
    }
    template <class Rep, class Period, class Ready>
    bool waitFor(Lock& lock, std::chrono::duration<Rep, Period> time, Ready ready) {
        wake_.wait_for(lock, time, [&] { return stopping_ || ready(); });
        return !stopping_;
    }
    template <class Clock, class Duration, class Ready>
    bool waitUntil(Lock& lock, std::chrono::time_point<Clock, Duration> time, Ready ready) {
        wake_.wait_until(lock, time, [&] { return stopping_ || ready(); });
        return !stopping_;
    }

private:
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace skv
