#pragma once
// When the player shows its frames. Each frame has a planned time; the next
// one is planned at that time plus the frame's display time, whenever the
// timer that ended it actually fired, so late timer events do not add up: a
// hundred frames of 50 ms end 5 s after the first one, however late each
// tick came. Only a tick more than kResyncLag behind its plan (the program
// was held up) starts the plan afresh from that moment, rather than rushing
// through the frames it missed.
#include <chrono>

namespace kelo {

using PlayerClock = std::chrono::steady_clock;

class FrameSchedule {
public:
    static constexpr std::chrono::milliseconds kResyncLag{100};

    // The current frame is shown now.
    void start(PlayerClock::time_point now) { shown_ = now; }
    // When the current frame is due to end after `hold` ms.
    PlayerClock::time_point due(int hold) const { return shown_ + std::chrono::milliseconds(hold); }
    // How long to wait from `now` until then (0 when it is due already),
    // whole milliseconds rounded up so that a timer never ends a frame early.
    std::chrono::milliseconds wait(int hold, PlayerClock::time_point now) const;
    // The current frame has ended (its time was `hold` ms): the next frame is
    // planned at its end, or at `now` when that lies more than kResyncLag back.
    void advance(int hold, PlayerClock::time_point now);
    // The planned time of the frame shown.
    PlayerClock::time_point shownAt() const { return shown_; }

private:
    PlayerClock::time_point shown_{};
};

} // namespace kelo
