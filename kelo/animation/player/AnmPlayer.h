#pragma once
// The animation player without its window: it plays the current pattern of
// the frame window's pattern set, composes the frame shown onto its canvas
// (the pattern's animation size, white where nothing was drawn) and asks a
// timer for the moment the frame's time is up. The window shows canvas(),
// turns its menu items into these calls and calls tick() when the timer
// fires; tests drive it with a timer of their own.
//
// Frames are read live from their image windows each time one is shown, so
// playback shows edits as they happen. Playback stops at a frame that is not
// valid (its window closed, its rectangle no longer inside the image), when
// the player is stopped or closed and when an animation file is opened.
// At most one timer expiry is pending.
#include "kelo/animation/frames/AnmPatternSet.h"
#include "kelo/animation/frames/FrameCompose.h"
#include "kelo/animation/player/FrameSchedule.h"
#include "kelo/animation/player/PlaybackRules.h"

#include <chrono>
#include <functional>
#include <optional>

namespace kelo {

class OpenImageWindows;
class Reporter;
struct AnimationPlayerSettings;

// The player's one-shot timer.
class PlayerTimer {
public:
    virtual ~PlayerTimer() = default;
    virtual PlayerClock::time_point now() const = 0;
    // One expiry `wait` from now, replacing any pending one.
    virtual void arm(std::chrono::milliseconds wait) = 0;
    virtual void cancel() = 0;
};

inline constexpr std::uint32_t kPlayerBackground = 0xFFFFFF;  // white

// Shown when "ｴﾃﾞｨｯﾄｳｨﾝﾄﾞｳに反映" is turned on while the image cannot scroll
// past its borders.
inline constexpr const char* kFollowNeedsScrollCentre =
    "この機能を正常に動作させたい場合は、\n設定「画像の端が画面中央に来るまでスクロール出来るようにする」\nをオンにして下さい。";

class AnmPlayer {
public:
    // `settings` ("Dialog\Anm") is read and changed in place (tile view,
    // background clearing, the reflect flag, the speed range).
    AnmPlayer(const AnmPatternSet& set, OpenImageWindows& windows, AnimationPlayerSettings& settings, PlayerTimer& timer,
              Reporter& reporter);

    // ---- commands ----
    void showFirst();    // "最初のﾌﾚｰﾑ表示(&F)"
    void play();         // "再生(&P)"
    void playReverse();  // "逆再生(&C)"
    void stop();         // "停止(&S)"
    void setMode(int mode);
    int mode() const { return mode_; }
    // The speed in percent, held to the speed range; the frame shown is retimed.
    void setSpeed(int speed);
    int speed() const { return speed_; }
    void setTile(bool on);
    void setBackgroundClear(bool on);
    // "ｴﾃﾞｨｯﾄｳｨﾝﾄﾞｳに反映": turning it on while `scrollCentre` (the option
    // enable_scroll_center) is off first shows kFollowNeedsScrollCentre.
    void setFollow(bool on, bool scrollCentre);
    // The speed range or other settings were changed outside: the speed is
    // held to the range, the frame shown again.
    void settingsChanged();

    // ---- events ----
    void tick();               // the timer expired
    void patternsChanged();    // frames or patterns changed
    void previewChanged();     // the delay dialog's preview delay was set or cleared
    void sourcesChanged();     // images were edited: the frame is shown again

    // ---- what is shown ----
    const RgbCanvas& canvas() const { return canvas_; }
    const PlaybackState& state() const { return state_; }
    bool playing() const { return state_.playing; }
    int frameCount() const;
    // The display time of the frame shown (milliseconds).
    int currentHold() const;

    // The canvas changed (repaint), and the playing state or a setting changed (items, status).
    std::function<void()> onCanvasChanged;
    std::function<void()> onStateChanged;

private:
    const AnmPattern* pattern() const { return set_.currentPattern(); }
    void start(bool reverse);
    void finish();
    // Composes the current frame (clearing first when `fresh` or with
    // background clearing on). False when the frame is not valid.
    bool showCurrent(bool fresh);
    void follow(const AnmFrame& frame);
    void arm();
    void changed();

    const AnmPatternSet& set_;
    OpenImageWindows& windows_;
    AnimationPlayerSettings& settings_;
    PlayerTimer& timer_;
    Reporter& reporter_;
    PlaybackState state_;
    FrameSchedule schedule_;
    int mode_ = kPlayOnce;
    int speed_ = kNormalSpeed;
    RgbCanvas canvas_;
    std::optional<AnmFrame> lastShown_;  // for following the image window
};

} // namespace kelo
