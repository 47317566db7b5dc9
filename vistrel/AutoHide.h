#pragma once
// Hiding the loupe while the pointer rests. The repaint thread looks at the
// pointer every millisecond while AUTOHIDE is on: a pointer that moved shows
// a hidden loupe again, restarts the idle timer and ends the current wait at
// once (a picture follows); a pointer that has rested longer than the
// auto-hide time since the timer started hides the loupe and restarts the
// timer.
#include <chrono>
#include <optional>

#include "vistrel/Geometry.h"

namespace vistrel {

class AutoHideWatch {
public:
    using Clock = std::chrono::steady_clock;

    struct Step {
        bool moved = false;   // the pointer moved: the wait ends
        bool change = false;  // the hidden state changes to `hidden`
        bool hidden = false;
    };

    // Starts watching (the idle timer starts now).
    void reset(std::optional<Point> pointer, Clock::time_point now);
    // One check with the pointer now and the hidden flag as it is.
    Step check(std::optional<Point> pointer, Clock::time_point now, int autoHideMs, bool hidden);

private:
    std::optional<Point> last_;
    Clock::time_point idleSince_{};
};

} // namespace vistrel
