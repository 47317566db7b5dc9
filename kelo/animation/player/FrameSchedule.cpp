#include "kelo/animation/player/FrameSchedule.h"

namespace kelo {

std::chrono::milliseconds FrameSchedule::wait(int hold, PlayerClock::time_point now) const {
    const auto left = due(hold) - now;
    if (left <= PlayerClock::duration::zero()) return std::chrono::milliseconds(0);
    return std::chrono::ceil<std::chrono::milliseconds>(left);
}

void FrameSchedule::advance(int hold, PlayerClock::time_point now) {
    const PlayerClock::time_point next = due(hold);
    shown_ = now - next > kResyncLag ? now : next;
}

} // namespace kelo
