#pragma once
// The timers an engine asks its window for by number (the canvas's 102, 103,
// 104, the position window's 102 and 105), run as the window's own timer events.
#include <QBasicTimer>
#include <QTimerEvent>

#include <map>
#include <optional>

namespace kelo {

class EngineTimers {
public:
    void start(int id, int milliseconds, QObject* receiver) { timers_[id].start(milliseconds, receiver); }
    void stop(int id) {
        if (auto it = timers_.find(id); it != timers_.end()) it->second.stop();
    }
    // The number of the timer a timer event belongs to (none: not one of these).
    std::optional<int> idOf(const QTimerEvent* event) const {
        for (const auto& [id, timer] : timers_)
            if (timer.timerId() == event->timerId()) return id;
        return std::nullopt;
    }

private:
    std::map<int, QBasicTimer> timers_;
};

} // namespace kelo
