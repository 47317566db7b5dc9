#include "vistrel/RepaintThread.h"

#include <algorithm>

namespace vistrel {

using Clock = AutoHideWatch::Clock;
using std::chrono::milliseconds;

RepaintThread::RepaintThread(SharedLupeState& shared, std::unique_ptr<ScreenAccess> screen, RepaintTarget& target)
    : shared_(shared), screen_(std::move(screen)), target_(target) {}

RepaintThread::~RepaintThread() { stop(); }

void RepaintThread::start() {
    if (thread_.joinable()) return;
    ended_.store(false);
    shared_.stop.store(false);
    thread_ = std::thread([this] { run(); });
}

bool RepaintThread::stop() {
    if (!thread_.joinable()) return true;
    shared_.closing.store(true);
    shared_.requestStop();
    bool inTime = false;
    for (int i = 0; i < 50 && !(inTime = ended_.load()); ++i) std::this_thread::sleep_for(milliseconds(1));
    thread_.join();
    return inTime || ended_.load();
}

bool RepaintThread::wait(Clock::time_point deadline) {
    for (;;) {
        if (shared_.stop.load()) return false;
        const LupeSettings s = shared_.settings();
        const bool watch = s.has(kFlagAutoHide) && !shared_.closing.load();
        const Clock::time_point now = Clock::now();
        if (watch) {
            const auto step = autoHide_.check(screen_->pointerPosition(), now, s.autoHideTime, shared_.hidden.load());
            if (step.change) {
                shared_.hidden.store(step.hidden);
                target_.hiddenChanged();
            }
            if (step.moved) return true;
        }
        if (now >= deadline) return true;
        const Clock::time_point until = watch ? std::min(deadline, now + milliseconds(1)) : deadline;
        if (shared_.waitUntil(until)) return !shared_.stop.load();
    }
}

void RepaintThread::run() {
    autoHide_.reset(screen_->pointerPosition(), Clock::now());
    repaintOnce();
    while (wait(Clock::now() + milliseconds(std::max(shared_.settings().redrawTime, 1)))) repaintOnce();
    ended_.store(true);
}

std::shared_ptr<PixelImage> RepaintThread::freeBuffer() {
    // A buffer the interface thread no longer holds is drawn into again.
    for (auto& b : buffers_)
        if (b.use_count() == 1) return b;
    buffers_.push_back(std::make_shared<PixelImage>());
    if (buffers_.size() > 4) buffers_.erase(buffers_.begin());
    return buffers_.back();
}

void RepaintThread::repaintOnce() {
    const LupeSettings s = shared_.settings();
    if (shared_.closing.load() || !s.has(kFlagVisible) || shared_.hidden.load()) return;
    const std::optional<Point> pointer = screen_->pointerPosition();
    if (!pointer) return;
    screen_->setLupeWindow(shared_.lupeWindow.load());
    const Rect window = s.rect();
    const FrameGeometry g = frameGeometry(s, *pointer, window);
    if (g.window != window) target_.moveLupe(Point{g.window.left, g.window.top});
    std::shared_ptr<PixelImage> picture = freeBuffer();
    renderer_.render(s, g, *pointer, *screen_, *picture);
    if (!shared_.stop.load()) target_.showPicture(std::move(picture), g.window);
}

} // namespace vistrel
