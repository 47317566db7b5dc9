// The repaint thread: pictures at the interval, following the pointer,
// hiding while the pointer rests, and stopping in time.
#include <gtest/gtest.h>

#include <condition_variable>

#include "vistrel/AutoHide.h"
#include "vistrel/RepaintThread.h"
#include "FakeScreen.h"

namespace vistrel {
namespace {

using namespace std::chrono_literals;
using Clock = AutoHideWatch::Clock;

TEST(AutoHideWatch, HidesAfterTheRestAndShowsWhenThePointerMoves) {
    AutoHideWatch watch;
    const Clock::time_point t0{};
    watch.reset(Point{1, 1}, t0);
    auto step = watch.check(Point{1, 1}, t0 + 500ms, 500, false);
    EXPECT_FALSE(step.change);  // not more than the auto-hide time yet
    step = watch.check(Point{1, 1}, t0 + 501ms, 500, false);
    EXPECT_TRUE(step.change);
    EXPECT_TRUE(step.hidden);
    EXPECT_FALSE(step.moved);
    // The timer restarted; resting on changes nothing more.
    step = watch.check(Point{1, 1}, t0 + 1200ms, 500, true);
    EXPECT_FALSE(step.change);
    step = watch.check(Point{2, 1}, t0 + 1300ms, 500, true);
    EXPECT_TRUE(step.moved);
    EXPECT_TRUE(step.change);
    EXPECT_FALSE(step.hidden);
    // A move while shown only ends the wait and restarts the timer.
    step = watch.check(Point{3, 1}, t0 + 1700ms, 500, false);
    EXPECT_TRUE(step.moved);
    EXPECT_FALSE(step.change);
    step = watch.check(Point{3, 1}, t0 + 2100ms, 500, false);
    EXPECT_FALSE(step.change);
}

TEST(AutoHideWatch, AnUnreadablePointerCountsAsResting) {
    AutoHideWatch watch;
    const Clock::time_point t0{};
    watch.reset(Point{1, 1}, t0);
    EXPECT_FALSE(watch.check(std::nullopt, t0 + 10ms, 500, false).moved);
    EXPECT_TRUE(watch.check(std::nullopt, t0 + 600ms, 500, false).hidden);
}

// Collects what the thread hands to the interface thread.
class Collector : public RepaintTarget {
public:
    void showPicture(std::shared_ptr<const PixelImage> picture, const Rect& window) override {
        std::lock_guard<std::mutex> lock(mutex);
        ++pictures;
        last = std::move(picture);
        lastWindow = window;
        changed.notify_all();
    }
    void moveLupe(Point p) override {
        std::lock_guard<std::mutex> lock(mutex);
        moves.push_back(p);
    }
    void hiddenChanged() override {
        std::lock_guard<std::mutex> lock(mutex);
        ++hiddenChanges;
        changed.notify_all();
    }
    template <class Pred>
    bool waitFor(Pred pred, std::chrono::milliseconds limit = 3000ms) {
        std::unique_lock<std::mutex> lock(mutex);
        return changed.wait_for(lock, limit, pred);
    }

    std::mutex mutex;
    std::condition_variable changed;
    int pictures = 0;
    int hiddenChanges = 0;
    std::shared_ptr<const PixelImage> last;
    Rect lastWindow;
    std::vector<Point> moves;
};

class RepaintThreadTest : public ::testing::Test {
protected:
    SharedLupeState shared;
    Collector target;
    test::FakeScreen* screen = nullptr;
    std::unique_ptr<RepaintThread> thread;
    LupeSettings s = [] {
        LupeSettings t;
        t.left = 100;
        t.top = 100;
        t.width = t.height = 60;
        t.flags = kFlagVisible;
        t.redrawTime = 10;
        return t;
    }();

    void SetUp() override {
        auto fake = std::make_unique<test::FakeScreen>();
        screen = fake.get();
        thread = std::make_unique<RepaintThread>(shared, std::move(fake), target);
    }
    void publish() { shared.publish(s); }
};

TEST_F(RepaintThreadTest, DrawsPicturesAtTheIntervalAndStopsInTime) {
    publish();
    shared.lupeWindow.store(77);
    thread->start();
    ASSERT_TRUE(target.waitFor([&] { return target.pictures >= 5; }));
    EXPECT_EQ(screen->lupe, 77u);
    {
        std::lock_guard<std::mutex> lock(target.mutex);
        EXPECT_EQ(target.last->width, 60);
        EXPECT_EQ(target.lastWindow, s.rect());
    }
    const auto before = Clock::now();
    EXPECT_TRUE(thread->stop());
    EXPECT_LT(Clock::now() - before, 50ms);
    EXPECT_TRUE(shared.closing.load());
    const int pictures = target.pictures;
    std::this_thread::sleep_for(30ms);
    EXPECT_EQ(target.pictures, pictures);
}

TEST_F(RepaintThreadTest, ALongIntervalStillStopsAtOnce) {
    s.redrawTime = 1000;
    publish();
    thread->start();
    ASSERT_TRUE(target.waitFor([&] { return target.pictures >= 1; }));
    const auto before = Clock::now();
    EXPECT_TRUE(thread->stop());
    EXPECT_LT(Clock::now() - before, 50ms);
}

TEST_F(RepaintThreadTest, NothingIsDrawnWhileHiddenOrNotShown) {
    s.flags = 0;
    publish();
    thread->repaintOnce();
    s.flags = kFlagVisible;
    publish();
    shared.hidden.store(true);
    thread->repaintOnce();
    EXPECT_EQ(target.pictures, 0);
    EXPECT_EQ(screen->captures, 0);
    shared.hidden.store(false);
    thread->repaintOnce();
    EXPECT_EQ(target.pictures, 1);
}

TEST_F(RepaintThreadTest, AFollowingLoupeIsMovedOntoThePointer) {
    s.flags |= kFlagAutoMove;
    publish();
    screen->pointer = Point{500, 400};
    thread->repaintOnce();
    ASSERT_EQ(target.moves.size(), 1u);
    EXPECT_EQ(target.moves[0], (Point{470, 370}));
    EXPECT_EQ(target.lastWindow, Rect::fromSize(470, 370, 60, 60));
    // The picture shows the area under the new place.
    EXPECT_EQ(screen->lastSource, Rect::fromSize(485, 385, 30, 30));
}

TEST_F(RepaintThreadTest, ARestingPointerHidesTheLoupeAndAMoveShowsIt) {
    s.flags |= kFlagAutoHide;
    s.autoHideTime = 500;  // the lower bound
    s.redrawTime = 1000;
    publish();
    thread->start();
    ASSERT_TRUE(target.waitFor([&] { return target.hiddenChanges >= 1; }, 3000ms));
    EXPECT_TRUE(shared.hidden.load());
    const int pictures = target.pictures;
    screen->movePointer(Point{10, 10});
    // The move ends the one-second wait at once and shows the loupe again.
    ASSERT_TRUE(target.waitFor([&] { return target.hiddenChanges >= 2 && target.pictures > pictures; }, 500ms));
    EXPECT_FALSE(shared.hidden.load());
    thread->stop();
}

TEST_F(RepaintThreadTest, AWakeAsksForAPictureBeforeTheInterval) {
    s.redrawTime = 1000;
    publish();
    thread->start();
    ASSERT_TRUE(target.waitFor([&] { return target.pictures >= 1; }));
    const int pictures = target.pictures;
    shared.wake();
    EXPECT_TRUE(target.waitFor([&] { return target.pictures > pictures; }, 200ms));
    thread->stop();
}

} // namespace
} // namespace vistrel
