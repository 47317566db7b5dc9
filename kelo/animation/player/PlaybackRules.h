#pragma once
// How the player steps through a pattern and how long it shows each frame.
//
// Play modes: 0 runs from the first to the last frame and stops; 1 runs out
// to the far end, turns and stops when it is back at the start (three frames
// show 0, 1, 2, 1, 0); 2 runs on forever, wrapping past either end. Playing
// in reverse runs the other way (modes 0 and 1 then start at the last frame).
// Modes 0 and 1 start from their first frame; mode 2 from the current one.
//
// A frame is shown for trunc(delay / (speed / 100.0)) milliseconds, held to
// the timer's range (1 ms … 1000 s).
#include <cstdint>

namespace kelo {

enum PlayMode : int {
    kPlayOnce = 0,      // "最初のﾌﾚｰﾑ → 最後のﾌﾚｰﾑ(&O)"
    kPlayPingPong = 1,  // "最初のﾌﾚｰﾑ → 最後のﾌﾚｰﾑ → 最初のﾌﾚｰﾑ(&T)"
    kPlayRepeat = 2,    // "最初のﾌﾚｰﾑ → 最後のﾌﾚｰﾑ  繰り返し(&L)"
};

inline constexpr int kShortestPeriod = 1;         // milliseconds
inline constexpr int kLongestPeriod = 1000000;
inline constexpr int kNormalSpeed = 100;          // percent

// The time a frame of `delay` ms is shown at `speed` percent (a speed below
// 1 counts as 1).
int displayTime(std::int32_t delay, int speed);

// `index` moved by `delta` (±1), wrapping around `count` frames.
int wrapStep(int index, int delta, int count);

struct PlaybackState {
    int current = 0;    // the frame shown
    int previous = -1;  // the frame shown before it (-1: none)
    bool playing = false;
    bool reverse = false;
    bool outward = true;  // mode 1: still on the way out to the far end
};

// Play (reverse = false) or reverse play of `count` frames in `mode`.
// False (nothing started) without frames.
bool startPlayback(PlaybackState& state, int mode, int count, bool reverse);

// The current frame's time is up: moves to the next frame and returns true,
// or stops playback (the frame stays) and returns false.
bool stepPlayback(PlaybackState& state, int mode, int count);

// The current frame held inside 0 … count − 1 (0 without frames).
void clampPlayback(PlaybackState& state, int count);

} // namespace kelo
