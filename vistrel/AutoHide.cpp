#include "vistrel/AutoHide.h"

namespace vistrel {

void AutoHideWatch::reset(std::optional<Point> pointer, Clock::time_point now) {
    last_ = pointer;
    idleSince_ = now;
}

AutoHideWatch::Step AutoHideWatch::check(std::optional<Point> pointer, Clock::time_point now, int autoHideMs,
                                         bool hidden) {
    Step step;
    if (pointer && pointer != last_) {
        last_ = pointer;
        idleSince_ = now;
        step.moved = true;
        if (hidden) step = Step{true, true, false};
        return step;
    }
    if (now - idleSince_ > std::chrono::milliseconds(autoHideMs)) {
        idleSince_ = now;
        if (!hidden) step = Step{false, true, true};
    }
    return step;
}

} // namespace vistrel
