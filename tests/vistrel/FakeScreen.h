#pragma once
// A desktop in memory for the magnifier's tests: a picture whose pixel at
// (x, y) is patternPixel(x, y), a pointer, a pointer image and a window stack.
#include <mutex>

#include "vistrel/Lupe.h"
#include "vistrel/Platform.h"

namespace vistrel::test {

// Every pixel different from its neighbours: red = x, green = y, blue = x ^ y (mod 256).
inline std::uint32_t patternPixel(int x, int y) {
    return kOpaque | (std::uint32_t(x & 0xFF) << 16) | (std::uint32_t(y & 0xFF) << 8) | std::uint32_t((x ^ y) & 0xFF);
}

class FakeScreen : public ScreenAccess {
public:
    Rect screen{0, 0, 1024, 768};
    Point pointer{500, 400};
    CursorImage cursor;
    MonitorLayout layout{{Rect{0, 0, 1024, 768}}, Rect{0, 0, 1024, 740}};
    WindowStack stack;
    WindowId lupe = 0;
    int captures = 0;
    Rect lastSource;
    CaptureMode lastMode = CaptureMode::WithoutLupe;

    std::optional<Point> pointerPosition() override {
        std::lock_guard<std::mutex> lock(mutex);
        return pointer;
    }
    bool capture(const Rect& source, CaptureMode mode, PixelImage& out) override {
        std::lock_guard<std::mutex> lock(mutex);
        ++captures;
        lastSource = source;
        lastMode = mode;
        out.reset(source.width(), source.height());
        for (int y = 0; y < source.height(); ++y)
            for (int x = 0; x < source.width(); ++x)
                if (screen.contains(Point{source.left + x, source.top + y}))
                    out.row(y)[x] = patternPixel(source.left + x, source.top + y);
        return true;
    }
    bool cursorImage(CursorImage& out) override {
        out = cursor;
        return !cursor.image.pixels.empty();
    }
    MonitorLayout monitors() override { return layout; }
    WindowStack windowStack() override { return stack; }
    void setLupeWindow(WindowId id) override { lupe = id; }

    void movePointer(Point p) {
        std::lock_guard<std::mutex> lock(mutex);
        pointer = p;
    }

    std::mutex mutex;
};

// A host that records what the operations ask of the window.
class RecordingHost : public LupeHost {
public:
    FakeScreen* screen = nullptr;
    int applies = 0;
    bool lastShown = false;
    LupeSettings lastApplied;
    int closes = 0, raises = 0;
    std::vector<LupeDialog> dialogs;
    std::optional<Rect> reference;

    void applyWindow(const LupeSettings& s, bool shown) override {
        ++applies;
        lastApplied = s;
        lastShown = shown;
    }
    void closeLupe() override { ++closes; }
    void raiseLupe() override { ++raises; }
    void showDialog(LupeDialog d) override { dialogs.push_back(d); }
    MonitorLayout monitors() override {
        return screen ? screen->layout : MonitorLayout{{Rect{0, 0, 1024, 768}}, Rect{0, 0, 1024, 740}};
    }
    std::optional<Rect> referenceWindow() override { return reference; }
};

} // namespace vistrel::test
