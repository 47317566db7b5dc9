// The player without a window: stepping and timing rules, the schedule, the
// view arithmetic, following the image window, and the player driven by a
// timer of the test's.
#include "animation/AnmTestWindows.h"

#include "kelo/animation/player/AnmPlayer.h"
#include "kelo/animation/player/EditWindowFollow.h"
#include "kelo/animation/player/FrameSchedule.h"
#include "kelo/animation/player/PlaybackRules.h"
#include "kelo/animation/player/PlayerView.h"
#include "kelo/base/AnimationWindowSettings.h"
#include "kelo/base/Reporter.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

using namespace kelo;
using std::chrono::milliseconds;

namespace {

TEST(PlaybackRules, DisplayTimeFollowsTheSpeedAndStaysInTheTimersRange) {
    struct Case {
        int delay, speed, expected;
    } cases[] = {
        {100, 100, 100}, {100, 200, 50}, {100, 33, 303}, {33, 300, 11}, {60, 10, 600},
        {0, 100, 1},                   // shorter than the timer can wait
        {1, 400, 1},                   // 0.25 ms
        {-5, 100, 1},                  // a negative delay read from a file
        {2000000000, 10, 1000000},     // longer than the timer can wait
        {100, 0, 10000},               // a speed below 1 counts as 1
    };
    for (const Case& c : cases) EXPECT_EQ(displayTime(c.delay, c.speed), c.expected) << c.delay << " @ " << c.speed;
}

TEST(PlaybackRules, StepsWrapAroundBothEnds) {
    EXPECT_EQ(wrapStep(2, 1, 3), 0);
    EXPECT_EQ(wrapStep(0, -1, 3), 2);
    EXPECT_EQ(wrapStep(1, 1, 3), 2);
    EXPECT_EQ(wrapStep(0, 1, 1), 0);
    EXPECT_EQ(wrapStep(5, 1, 0), 0);
}

// The frames shown from the start until playback stops (at most `limit`).
std::vector<int> shown(int mode, bool reverse, int count, int current, int limit = 12) {
    PlaybackState s;
    s.current = current;
    std::vector<int> out;
    if (!startPlayback(s, mode, count, reverse)) return out;
    out.push_back(s.current);
    while (int(out.size()) < limit && stepPlayback(s, mode, count)) out.push_back(s.current);
    return out;
}

TEST(PlaybackRules, EachModePlaysItsOrderAndStopsWhereItShould) {
    using V = std::vector<int>;
    // mode 0: first to last, stop
    EXPECT_EQ(shown(kPlayOnce, false, 3, 1), (V{0, 1, 2}));
    EXPECT_EQ(shown(kPlayOnce, true, 3, 0), (V{2, 1, 0}));
    // mode 1: out and back
    EXPECT_EQ(shown(kPlayPingPong, false, 3, 2), (V{0, 1, 2, 1, 0}));
    EXPECT_EQ(shown(kPlayPingPong, true, 3, 0), (V{2, 1, 0, 1, 2}));
    EXPECT_EQ(shown(kPlayPingPong, false, 2, 0), (V{0, 1, 0}));
    // mode 2: from the current frame, never stopping, wrapping
    EXPECT_EQ(shown(kPlayRepeat, false, 3, 1, 6), (V{1, 2, 0, 1, 2, 0}));
    EXPECT_EQ(shown(kPlayRepeat, true, 3, 1, 5), (V{1, 0, 2, 1, 0}));
    // one frame: shown once, or for ever in mode 2
    EXPECT_EQ(shown(kPlayOnce, false, 1, 0), (V{0}));
    EXPECT_EQ(shown(kPlayPingPong, true, 1, 0), (V{0}));
    EXPECT_EQ(shown(kPlayRepeat, false, 1, 0, 3), (V{0, 0, 0}));
    // nothing to play
    EXPECT_EQ(shown(kPlayRepeat, false, 0, 0), (V{}));
}

TEST(PlaybackRules, FramesRemovedWhilePlayingKeepTheIndexInRange) {
    PlaybackState s;
    ASSERT_TRUE(startPlayback(s, kPlayRepeat, 5, false));
    s.current = 4;
    EXPECT_TRUE(stepPlayback(s, kPlayRepeat, 3));  // two frames went: 4 → 2, then on to 0
    EXPECT_EQ(s.current, 0);
    EXPECT_FALSE(stepPlayback(s, kPlayRepeat, 0));
    EXPECT_FALSE(s.playing);
}

TEST(FrameSchedule, LateTicksDoNotAddUp) {
    FrameSchedule schedule;
    const PlayerClock::time_point start{};
    schedule.start(start);
    PlayerClock::time_point now = start;
    for (int i = 0; i < 100; ++i) {
        const milliseconds wait = schedule.wait(50, now);
        EXPECT_LE(wait.count(), 50);
        now += wait + milliseconds(3);  // every tick comes 3 ms late
        schedule.advance(50, now);
    }
    EXPECT_EQ(schedule.shownAt() - start, milliseconds(5000));
    // The next wait makes up for the lateness.
    EXPECT_EQ(schedule.wait(50, now), milliseconds(47));
}

TEST(FrameSchedule, WaitsAreRoundedUpAndAStallStartsAfresh) {
    FrameSchedule schedule;
    const PlayerClock::time_point start{};
    schedule.start(start);
    EXPECT_EQ(schedule.wait(10, start + std::chrono::microseconds(300)), milliseconds(10));  // 9.7 → 10
    EXPECT_EQ(schedule.wait(10, start + milliseconds(12)), milliseconds(0));
    // A frame whose time is changed (the speed) is due at its start + the new time.
    EXPECT_EQ(schedule.wait(40, start + milliseconds(15)), milliseconds(25));
    // Held up for a second: the plan restarts at the tick rather than racing.
    const PlayerClock::time_point late = start + milliseconds(1010);
    schedule.advance(10, late);
    EXPECT_EQ(schedule.shownAt(), late);
}

TEST(PlayerView, TextsOfTheStatusLine) {
    EXPECT_EQ(zoomText(1), "等倍");
    EXPECT_EQ(zoomText(12), "12 倍");
    EXPECT_EQ(speedText(250), "250%");
    EXPECT_EQ(frameCountText(0, 0), "0/0");
    EXPECT_EQ(frameCountText(2, 7), "3/7");
    EXPECT_EQ(kPlayerZooms.size(), 11u);
}

TEST(PlayerView, TheCanvasIsCentredOrScrolledEachWayOnItsOwn) {
    PlayerViewInput in{40, 30, 2, false, 3, 3, 100, 50};
    PlayerLayout l = playerLayout(in);
    EXPECT_EQ(l.contentWidth, 80);
    EXPECT_EQ(l.contentHeight, 60);
    EXPECT_EQ(l.originX, 10);  // centred across
    EXPECT_EQ(l.originY, 0);   // scrolled down
    EXPECT_EQ(l.maxScrollX, 0);
    EXPECT_EQ(l.maxScrollY, 10);
    int cx = -1, cy = -1;
    EXPECT_FALSE(canvasPixelAt(in, l, 0, 0, 9, 0, cx, cy));  // left of the canvas
    ASSERT_TRUE(canvasPixelAt(in, l, 0, 10, 10, 0, cx, cy));
    EXPECT_EQ(cx, 0);
    EXPECT_EQ(cy, 5);
    ASSERT_TRUE(canvasPixelAt(in, l, 0, 10, 89, 49, cx, cy));
    EXPECT_EQ(cx, 39);
    EXPECT_EQ(cy, 29);
}

TEST(PlayerView, TileViewRepeatsTheCanvasAndIsWhitePastItsArea) {
    PlayerViewInput in{10, 8, 1, true, 3, 2, 45, 12};
    const PlayerLayout l = playerLayout(in);
    EXPECT_EQ(l.contentWidth, 30);
    EXPECT_EQ(l.contentHeight, 16);
    EXPECT_EQ(l.originX, 0);
    EXPECT_EQ(l.maxScrollX, 0);
    EXPECT_EQ(l.maxScrollY, 4);
    int cx, cy;
    ASSERT_TRUE(canvasPixelAt(in, l, 0, 3, 23, 6, cx, cy));  // third copy across, wrapped down
    EXPECT_EQ(cx, 3);
    EXPECT_EQ(cy, 1);
    EXPECT_FALSE(canvasPixelAt(in, l, 0, 3, 30, 0, cx, cy));  // past three copies: white
    // Rounds below 1 count as 1.
    in.minRoundX = 0;
    EXPECT_EQ(playerLayout(in).contentWidth, 10);
}

TEST(PlayerView, TheRenderedWindowShowsWhatEachPixelLooksAt) {
    std::vector<std::uint32_t> canvas(7 * 5);
    for (std::size_t i = 0; i < canvas.size(); ++i) canvas[i] = std::uint32_t(i + 1);
    for (const bool tile : {false, true})
        for (const int zoom : {1, 3})
            for (const int sx : {0, 4}) {
                PlayerViewInput in{7, 5, zoom, tile, 2, 3, 30, 20};
                const PlayerLayout l = playerLayout(in);
                const int x0 = std::min(sx, l.maxScrollX), y0 = std::min(1, l.maxScrollY);
                std::vector<std::uint32_t> out(30 * 20);
                renderPlayerView(in, l, x0, y0, canvas.data(), 0xABCDEF, out.data());
                for (int y = 0; y < 20; ++y)
                    for (int x = 0; x < 30; ++x) {
                        int cx, cy;
                        const std::uint32_t want =
                            canvasPixelAt(in, l, x0, y0, x, y, cx, cy) ? canvas[std::size_t(cy * 7 + cx)] : 0xABCDEF;
                        ASSERT_EQ(out[std::size_t(y * 30 + x)], want) << tile << zoom << sx << " " << x << "," << y;
                    }
            }
}

TEST(PlayerView, ZoomingKeepsThePointUnderTheMouse) {
    PlayerViewInput in{100, 100, 4, false, 1, 1, 200, 200};
    const PlayerLayout after = playerLayout(in);
    int sx = 50, sy = 0;  // at zoom 2: window point (10, 10) shows content (60, 10)
    scrollForZoom(2, 4, 10, 10, after, sx, sy);
    EXPECT_EQ(sx, 110);  // content (120, 20) is under (10, 10) again
    EXPECT_EQ(sy, 10);
}

TEST(EditWindowFollow, CentresOrKeepsThePreviousFramesPlace) {
    AnmFrame a;
    a.window = 1;
    a.srcX = 100;
    a.srcY = 40;
    a.width = 32;
    a.height = 16;
    const ImageViewport view{2, 200, 100, 7, 9};  // 100 × 50 image pixels visible
    int x, y;
    followScroll(kFollowCentre, a, nullptr, view, x, y);
    EXPECT_EQ(x, 66);  // 116 − 50
    EXPECT_EQ(y, 23);  // 48 − 25
    AnmFrame b = a;
    b.srcX = 132;
    b.srcY = 38;
    followScroll(kFollowKeepPlace, b, &a, view, x, y);
    EXPECT_EQ(x, 39);  // 7 + 32
    EXPECT_EQ(y, 7);   // 9 − 2
    b.window = 2;  // from another window: centred
    followScroll(kFollowKeepPlace, b, &a, view, x, y);
    EXPECT_EQ(x, 98);
    followScroll(kFollowKeepPlace, a, nullptr, view, x, y);
    EXPECT_EQ(x, 66);
}

// ---- the player with a timer of the test's ----

struct FakeTimer : PlayerTimer {
    PlayerClock::time_point clock{};
    std::optional<milliseconds> pending;
    std::vector<milliseconds> armed;
    PlayerClock::time_point now() const override { return clock; }
    void arm(milliseconds wait) override {
        pending = wait;
        armed.push_back(wait);
    }
    void cancel() override { pending.reset(); }
    // The pending wait passes (and `late` more) and the timer fires.
    bool fire(AnmPlayer& player, milliseconds late = milliseconds(0)) {
        if (!pending) return false;
        clock += *pending + late;
        pending.reset();
        player.tick();
        return true;
    }
};

struct PlayerRig {
    test::TestWindows windows;
    AnmPatternSet set;
    AnimationPlayerSettings settings;
    FakeTimer timer;
    RecordingReporter reporter;
    ImageWindowId sheet = windows.open("sheet", 40, 10);
    std::optional<AnmPlayer> player;

    explicit PlayerRig(int frames = 3) {
        AnmPattern& p = set.ensurePattern();
        for (int i = 0; i < frames; ++i) p.insertFrame(i, test::sheetFrame(sheet, 10 * i, 100 + 10 * i));
        player.emplace(set, windows, settings, timer, reporter);
    }
    AnmPattern& pattern() { return *set.currentPattern(); }
    // The index shown at canvas pixel (x, y), told by its colour (red = index).
    int indexAt(int x, int y) const {
        const std::uint32_t c = player->canvas().pixels[std::size_t(y) * std::size_t(player->canvas().width) + x];
        return c == kPlayerBackground ? -1 : int(c >> 16);
    }
};

TEST(AnmPlayer, PingPongPlaysOutAndBackWithEachFramesTime) {
    PlayerRig rig;
    rig.player->setMode(kPlayPingPong);
    rig.player->play();
    std::vector<int> frames{rig.player->state().current};
    while (rig.timer.fire(*rig.player))
        if (rig.player->playing()) frames.push_back(rig.player->state().current);
    EXPECT_EQ(frames, (std::vector<int>{0, 1, 2, 1, 0}));
    EXPECT_FALSE(rig.player->playing());
    const std::vector<milliseconds> holds{milliseconds(100), milliseconds(110), milliseconds(120), milliseconds(110),
                                          milliseconds(100)};
    EXPECT_EQ(rig.timer.armed, holds);
    // Frame 0 (pixels x + 10 y of columns 0 … 9) is what the canvas shows.
    EXPECT_EQ(rig.indexAt(3, 2), 23);
}

TEST(AnmPlayer, SpeedPreviewAndLateTicksSetTheWaits) {
    PlayerRig rig;
    rig.player->setMode(kPlayRepeat);
    rig.player->play();
    ASSERT_EQ(rig.timer.pending, milliseconds(100));
    rig.timer.clock += milliseconds(40);
    rig.player->setSpeed(200);  // the running frame is retimed: 50 ms from its start
    EXPECT_EQ(rig.timer.pending, milliseconds(10));
    rig.timer.fire(*rig.player, milliseconds(4));  // 4 ms late
    EXPECT_EQ(rig.player->state().current, 1);
    EXPECT_EQ(rig.timer.pending, milliseconds(51));  // 110 / 2 − 4
    rig.set.previewDelay = 20;
    rig.player->previewChanged();
    EXPECT_EQ(rig.timer.pending, milliseconds(6));  // 20 / 2 − 4
    // The speed is held to the range of the scroll bar.
    rig.player->setSpeed(5000);
    EXPECT_EQ(rig.player->speed(), rig.settings.m_SpeedMax);
    rig.player->stop();
    EXPECT_FALSE(rig.timer.pending);
}

TEST(AnmPlayer, PlaybackStopsAtAFrameWhoseWindowClosed) {
    PlayerRig rig;
    const ImageWindowId other = rig.windows.open("other", 10, 10);
    rig.pattern().frames[1].window = other;
    rig.player->setMode(kPlayRepeat);
    rig.player->play();
    rig.windows.close(other);
    rig.timer.fire(*rig.player);
    EXPECT_FALSE(rig.player->playing());
    EXPECT_EQ(rig.player->state().current, 1);
    EXPECT_FALSE(rig.timer.pending);
    // Reverse play in mode 0 from the last frame runs to frame 0 and stops.
    rig.pattern().frames[1].window = rig.sheet;
    rig.player->setMode(kPlayOnce);
    rig.player->playReverse();
    std::vector<int> frames{rig.player->state().current};
    while (rig.timer.fire(*rig.player))
        if (rig.player->playing()) frames.push_back(rig.player->state().current);
    EXPECT_EQ(frames, (std::vector<int>{2, 1, 0}));
}

TEST(AnmPlayer, ColourKeyedFramesBuildOnEachOtherUnlessTheBackgroundIsCleared) {
    PlayerRig rig(2);
    rig.pattern().frames[1].srcX = 0;
    rig.pattern().frames[1].srcY = 0;
    rig.pattern().frames[1].layer = 0;
    rig.pattern().frames[1].colourKeyEnabled = true;
    rig.pattern().frames[1].colourKey = 0;  // pixel (0, 0) of the sheet
    rig.pattern().frames[0].colourKeyEnabled = true;
    rig.pattern().frames[0].colourKey = 1;  // pixel (1, 0)
    for (const bool clear : {false, true}) {
        rig.player->setBackgroundClear(clear);
        rig.player->play();
        EXPECT_EQ(rig.indexAt(1, 0), -1);  // keyed: nothing drawn there
        EXPECT_EQ(rig.indexAt(0, 0), 0);
        rig.timer.fire(*rig.player);
        EXPECT_EQ(rig.indexAt(0, 0), clear ? -1 : 0);  // frame 1 keys 0 out
        EXPECT_EQ(rig.indexAt(1, 0), 1);
        rig.player->stop();
    }
}

TEST(AnmPlayer, FramesAreReadLiveAndTheCanvasFollowsThePattern) {
    PlayerRig rig;
    rig.player->showFirst();
    EXPECT_EQ(rig.indexAt(0, 0), 0);
    rig.windows.doc(rig.sheet).layer(0).plane[0] = 77;
    rig.player->sourcesChanged();
    EXPECT_EQ(rig.indexAt(0, 0), 77);
    rig.pattern().frames[0].destX = 5;
    rig.pattern().growSize(rig.pattern().frames[0]);
    rig.player->patternsChanged();
    EXPECT_EQ(rig.player->canvas().width, 15);
    EXPECT_EQ(rig.indexAt(5, 0), 77);
    EXPECT_EQ(rig.indexAt(0, 0), -1);
}

TEST(AnmPlayer, FollowingScrollsTheImageWindowAndAsksForTheScrollSetting) {
    PlayerRig rig;
    rig.windows.views[rig.sheet] = ImageViewport{1, 20, 10, 0, 0};
    rig.settings.m_btToEditType = kFollowKeepPlace;
    rig.player->setFollow(true, false);
    ASSERT_EQ(rig.reporter.messages.size(), 1u);
    EXPECT_EQ(rig.reporter.lastMessage(), kFollowNeedsScrollCentre);
    EXPECT_TRUE(rig.settings.m_ToEditEnable);  // turned on all the same
    rig.player->setMode(kPlayOnce);
    rig.player->play();
    rig.timer.fire(*rig.player);
    ASSERT_EQ(rig.windows.scrolls.size(), 2u);
    EXPECT_EQ(rig.windows.scrolls[0].x, -5);  // the first frame centred
    EXPECT_EQ(rig.windows.scrolls[1].x, 5);   // then 10 pixels on, with the frames
    rig.player->setFollow(false, true);
    rig.player->setFollow(true, true);
    EXPECT_EQ(rig.reporter.messages.size(), 1u);  // no message with the setting on
}

} // namespace
