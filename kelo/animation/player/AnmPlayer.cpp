#include "kelo/animation/player/AnmPlayer.h"

#include "kelo/animation/frames/OpenImageWindows.h"
#include "kelo/animation/player/EditWindowFollow.h"
#include "kelo/base/AnimationWindowSettings.h"
#include "kelo/base/Reporter.h"
#include "kelo/document/KelodrawDoc.h"

#include <algorithm>

namespace kelo {
namespace {

void speedRange(const AnimationPlayerSettings& s, int& low, int& high) {
    low = std::max(1, std::min(s.m_SpeedMin, s.m_SpeedMax));
    high = std::max(low, std::max(s.m_SpeedMin, s.m_SpeedMax));
}

} // namespace

AnmPlayer::AnmPlayer(const AnmPatternSet& set, OpenImageWindows& windows, AnimationPlayerSettings& settings,
                     PlayerTimer& timer, Reporter& reporter)
    : set_(set), windows_(windows), settings_(settings), timer_(timer), reporter_(reporter) {
    settingsChanged();
}

int AnmPlayer::frameCount() const {
    const AnmPattern* p = pattern();
    return p ? p->frameCount() : 0;
}

int AnmPlayer::currentHold() const {
    const AnmPattern* p = pattern();
    if (!p || state_.current >= p->frameCount()) return kShortestPeriod;
    const std::int32_t delay = set_.previewDelay ? *set_.previewDelay : p->frames[std::size_t(state_.current)].delay;
    return displayTime(delay, speed_);
}

// ---- commands ----

void AnmPlayer::showFirst() {
    state_.previous = state_.playing ? state_.current : -1;
    state_.current = 0;
    const bool shown = showCurrent(false);
    if (state_.playing) {
        if (!shown) {
            finish();
            return;
        }
        schedule_.start(timer_.now());
        arm();
    }
    changed();
}

void AnmPlayer::play() { start(false); }
void AnmPlayer::playReverse() { start(true); }

void AnmPlayer::start(bool reverse) {
    timer_.cancel();
    if (!startPlayback(state_, mode_, frameCount(), reverse)) {
        finish();
        return;
    }
    schedule_.start(timer_.now());
    if (!showCurrent(true)) {
        finish();
        return;
    }
    arm();
    changed();
}

void AnmPlayer::stop() {
    if (!state_.playing) return;
    finish();
}

void AnmPlayer::finish() {
    timer_.cancel();
    state_.playing = false;
    changed();
}

void AnmPlayer::setMode(int mode) {
    mode_ = std::clamp(mode, int(kPlayOnce), int(kPlayRepeat));
    changed();
}

void AnmPlayer::setSpeed(int speed) {
    int low, high;
    speedRange(settings_, low, high);
    speed_ = std::clamp(speed, low, high);
    if (state_.playing) arm();
    changed();
}

void AnmPlayer::setTile(bool on) {
    settings_.m_Tile = on;
    changed();
}

void AnmPlayer::setBackgroundClear(bool on) {
    settings_.m_BGClear = on;
    changed();
}

void AnmPlayer::setFollow(bool on, bool scrollCentre) {
    if (on && !scrollCentre) reporter_.message(kFollowNeedsScrollCentre, "KELO", MessageIcon::Information);
    settings_.m_ToEditEnable = on;
    lastShown_.reset();
    changed();
}

void AnmPlayer::settingsChanged() {
    int low, high;
    speedRange(settings_, low, high);
    speed_ = std::clamp(speed_, low, high);
    if (state_.playing) arm();
    changed();
}

// ---- events ----

void AnmPlayer::tick() {
    if (!state_.playing) return;
    const int ended = currentHold();
    if (!stepPlayback(state_, mode_, frameCount())) {
        finish();
        return;
    }
    schedule_.advance(ended, timer_.now());
    if (!showCurrent(false)) {
        finish();
        return;
    }
    arm();
    changed();
}

void AnmPlayer::patternsChanged() {
    clampPlayback(state_, frameCount());
    const bool shown = showCurrent(false);
    if (state_.playing && !shown) {
        finish();
        return;
    }
    if (state_.playing) arm();
    changed();
}

void AnmPlayer::previewChanged() {
    if (state_.playing) arm();
}

void AnmPlayer::sourcesChanged() {
    if (!state_.playing) showCurrent(false);
}

// ---- showing ----

bool AnmPlayer::showCurrent(bool fresh) {
    const AnmPattern* p = pattern();
    const int w = p ? p->width : 0, h = p ? p->height : 0;
    if (canvas_.width != w || canvas_.height != h) {
        canvas_.resize(w, h, kPlayerBackground);
    } else if (fresh || settings_.m_BGClear) {
        canvas_.fill(kPlayerBackground);
    }
    const AnmFrame* frame = p && state_.current < p->frameCount() ? &p->frames[std::size_t(state_.current)] : nullptr;
    const CKelodrawDoc* doc = frame ? frameSource(*frame, windows_) : nullptr;
    if (doc) {
        composeFrame(*frame, *doc, canvas_);
        if (settings_.m_ToEditEnable) follow(*frame);
    }
    if (onCanvasChanged) onCanvasChanged();
    return doc != nullptr;
}

void AnmPlayer::follow(const AnmFrame& frame) {
    if (const std::optional<ImageViewport> view = windows_.viewport(frame.window)) {
        int x, y;
        followScroll(settings_.m_btToEditType, frame, lastShown_ ? &*lastShown_ : nullptr, *view, x, y);
        windows_.scrollImage(frame.window, x, y);
    }
    lastShown_ = frame;
}

void AnmPlayer::arm() { timer_.arm(schedule_.wait(currentHold(), timer_.now())); }

void AnmPlayer::changed() {
    if (onStateChanged) onStateChanged();
}

} // namespace kelo
