#include "kelo/animation/player/PlaybackRules.h"

#include <algorithm>
#include <cmath>

namespace kelo {

int displayTime(std::int32_t delay, int speed) {
    const double t = std::trunc(double(delay) / (double(std::max(speed, 1)) / 100.0));
    return int(std::clamp(t, double(kShortestPeriod), double(kLongestPeriod)));
}

int wrapStep(int index, int delta, int count) {
    if (count <= 0) return 0;
    const int next = (index + delta) % count;
    return next < 0 ? next + count : next;
}

bool startPlayback(PlaybackState& state, int mode, int count, bool reverse) {
    state.playing = false;
    if (count <= 0) return false;
    state.reverse = reverse;
    state.previous = -1;
    if (mode == kPlayRepeat) {
        clampPlayback(state, count);
    } else {
        state.current = reverse ? count - 1 : 0;
        state.outward = true;
    }
    state.playing = true;
    return true;
}

bool stepPlayback(PlaybackState& state, int mode, int count) {
    clampPlayback(state, count);
    if (!state.playing || count <= 0) {
        state.playing = false;
        return false;
    }
    const int forward = state.reverse ? -1 : 1;
    const int first = state.reverse ? count - 1 : 0;
    const int last = state.reverse ? 0 : count - 1;
    int delta = forward;
    switch (mode) {
    case kPlayOnce:
        if (state.current == last) {
            state.playing = false;
            return false;
        }
        break;
    case kPlayPingPong:
        if (state.outward && state.current == last) state.outward = false;
        if (!state.outward && state.current == first) {
            state.playing = false;
            return false;
        }
        if (!state.outward) delta = -forward;
        break;
    default:
        break;
    }
    state.previous = state.current;
    state.current = wrapStep(state.current, delta, count);
    return true;
}

void clampPlayback(PlaybackState& state, int count) {
    state.current = count <= 0 ? 0 : std::clamp(state.current, 0, count - 1);
}

} // namespace kelo
