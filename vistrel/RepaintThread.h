#pragma once
// The loupe's repaint thread. It waits the repaint interval, then places the
// loupe and draws one picture, again and again; while AUTOHIDE is on it looks
// at the pointer every millisecond of the wait (AutoHide.h). It only reads
// the published settings; the window operations it needs (moving the loupe,
// showing the picture, Apply after an auto-hide change) go to the interface
// thread through RepaintTarget, whose calls post and return.
//
// Stop: the interface thread sets the closing and stop flags, then waits for
// the thread to end (at most 50 ms in the usual case, since the wait wakes at
// once; a picture being drawn is finished first) before anything the thread
// uses is freed.
#include <atomic>
#include <memory>
#include <thread>
#include <vector>

#include "vistrel/AutoHide.h"
#include "vistrel/LupeRenderer.h"
#include "vistrel/Platform.h"
#include "vistrel/SharedLupeState.h"

namespace vistrel {

class RepaintTarget {
public:
    virtual ~RepaintTarget() = default;
    // A new picture for the loupe standing at `window`.
    virtual void showPicture(std::shared_ptr<const PixelImage> picture, const Rect& window) = 0;
    // AUTOMOVE: the loupe's new corner.
    virtual void moveLupe(Point topLeft) = 0;
    // The hidden flag changed; the interface thread runs Apply.
    virtual void hiddenChanged() = 0;
};

class RepaintThread {
public:
    RepaintThread(SharedLupeState& shared, std::unique_ptr<ScreenAccess> screen, RepaintTarget& target);
    ~RepaintThread();  // stops

    void start();
    // Returns whether the thread ended within 50 ms; it has ended either way
    // when stop() returns.
    bool stop();
    bool running() const { return thread_.joinable(); }

    // One picture now, on the calling thread (tests, benchmarks).
    void repaintOnce();

private:
    void run();
    // Waits until `deadline`; false when the thread is to stop.
    bool wait(AutoHideWatch::Clock::time_point deadline);
    std::shared_ptr<PixelImage> freeBuffer();

    SharedLupeState& shared_;
    std::unique_ptr<ScreenAccess> screen_;
    RepaintTarget& target_;
    LupeRenderer renderer_;
    AutoHideWatch autoHide_;
    std::vector<std::shared_ptr<PixelImage>> buffers_;
    std::atomic<bool> ended_{false};
    std::thread thread_;
};

} // namespace vistrel
