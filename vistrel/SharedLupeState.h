#pragma once
// What the interface thread and the repaint thread share. The interface
// thread owns the settings and publishes a copy after every change; the
// repaint thread reads that copy. The hidden flag is written by both sides
// (the repaint thread hides an idle loupe, an operation shows it again), the
// closing and stop flags only by the interface thread.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>

#include "vistrel/LupeSettings.h"

namespace vistrel {

class SharedLupeState {
public:
    void publish(const LupeSettings& s) {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            settings_ = s;
        }
        wake();
    }
    LupeSettings settings() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return settings_;
    }

    // Asks the repaint thread for a picture now instead of at the end of its wait.
    void wake() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            wakeRequested_ = true;
        }
        wakeup_.notify_all();
    }
    // The repaint thread's wait: returns at the deadline, at a wake() (true)
    // or at stop.
    template <class Clock, class Duration>
    bool waitUntil(std::chrono::time_point<Clock, Duration> deadline) {
        std::unique_lock<std::mutex> lock(mutex_);
        wakeup_.wait_until(lock, deadline, [&] { return wakeRequested_ || stop.load(); });
        const bool woken = wakeRequested_;
        wakeRequested_ = false;
        return woken;
    }
    void requestStop() {
        stop.store(true);
        wakeup_.notify_all();
    }

    std::atomic<bool> hidden{false};
    std::atomic<bool> closing{false};
    std::atomic<bool> stop{false};
    std::atomic<std::uint32_t> lupeWindow{0};

private:
    mutable std::mutex mutex_;
    std::condition_variable wakeup_;
    LupeSettings settings_;
    bool wakeRequested_ = false;
};

} // namespace vistrel
