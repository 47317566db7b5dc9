// One repaint of a 500 x 500 loupe at 200 %: capture of the 250 x 250 source,
// stretch, mirror or inversion, border. In memory (the drawing alone) and,
// when a display is there ($DISPLAY), on the X server with both capture modes:
// the root image, and the picture rebuilt from the windows beneath the loupe.
#include <benchmark/benchmark.h>

#include <xcb/xcb.h>

#include <cstdlib>

#include "vistrel/LupeRenderer.h"
#include "vistrel/x11/X11Screen.h"

namespace {

using namespace vistrel;

// A 1920 x 1080 desktop in memory.
class MemoryScreen : public ScreenAccess {
public:
    MemoryScreen() : desktop_(1920, 1080) {
        for (int y = 0; y < 1080; ++y)
            for (int x = 0; x < 1920; ++x) desktop_.row(y)[x] = kOpaque | std::uint32_t(x * 2654435761u ^ y);
    }
    std::optional<Point> pointerPosition() override { return Point{960, 540}; }
    bool capture(const Rect& source, CaptureMode, PixelImage& out) override {
        out.resize(source.width(), source.height());
        const Rect clip = source.intersected(Rect{0, 0, 1920, 1080});
        for (int y = clip.top; y < clip.bottom; ++y)
            std::copy_n(desktop_.row(y) + clip.left, clip.width(),
                        out.row(y - source.top) + (clip.left - source.left));
        return true;
    }
    bool cursorImage(CursorImage&) override { return false; }
    MonitorLayout monitors() override { return {{Rect{0, 0, 1920, 1080}}, Rect{0, 0, 1920, 1080}}; }
    WindowStack windowStack() override { return {}; }
    void setLupeWindow(WindowId) override {}

private:
    PixelImage desktop_;
};

LupeSettings lupe500(std::uint32_t flags) {
    LupeSettings s;
    s.left = 400;
    s.top = 300;
    s.width = s.height = 500;
    s.flags = kFlagVisible | flags;
    return s;
}

void repaint(benchmark::State& state, ScreenAccess& screen, const LupeSettings& s) {
    LupeRenderer renderer;
    PixelImage out;
    const Point pointer{650, 550};
    for (auto _ : state) {
        const FrameGeometry g = frameGeometry(s, pointer, s.rect());
        renderer.render(s, g, pointer, screen, out);
        benchmark::DoNotOptimize(out.pixels.data());
    }
}

void BM_RepaintInMemory(benchmark::State& state) {
    MemoryScreen screen;
    LupeSettings s = lupe500(std::uint32_t(state.range(0)));
    s.shape = int(state.range(1));
    s.lineWidth = 3;
    s.lineColor = state.range(1) ? kInvertLineColor : 0x0000FF;
    repaint(state, screen, s);
}
BENCHMARK(BM_RepaintInMemory)
    ->ArgNames({"flags", "ellipse"})
    ->Args({0, 0})
    ->Args({kFlagLine, 0})
    ->Args({kFlagLine | kFlagRevX, 0})
    ->Args({kFlagLine | kFlagRevColor, 0})
    ->Args({kFlagLine | kFlagRevX | kFlagRevY | kFlagRevColor, 1})
    ->Unit(benchmark::kMicrosecond);

// On the X server: a window beneath the loupe and the loupe itself, so that
// the rebuilt capture has real windows to read.
void BM_RepaintOnX(benchmark::State& state) {
    auto screen = x11::X11Screen::open(nullptr, true);
    if (!screen) {
        state.SkipWithError("no X display");
        return;
    }
    xcb_connection_t* c = screen->connection().get();
    const xcb_window_t root = screen->connection().root();
    auto window = [&](int x, int y, int w, int h, std::uint32_t colour) {
        const xcb_window_t id = xcb_generate_id(c);
        const std::uint32_t values[] = {colour, 1};
        xcb_create_window(c, XCB_COPY_FROM_PARENT, id, root, std::int16_t(x), std::int16_t(y), std::uint16_t(w),
                          std::uint16_t(h), 0, XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT,
                          XCB_CW_BACK_PIXEL | XCB_CW_OVERRIDE_REDIRECT, values);
        xcb_map_window(c, id);
        return id;
    };
    const xcb_window_t below = window(0, 0, 1200, 1000, 0x336699);
    const xcb_window_t lupe = window(400, 300, 500, 500, 0x00FF00);
    std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
    screen->setLupeWindow(lupe);
    // Flag 0x10 + 0x400: the root image; without: the picture rebuilt under the loupe.
    const bool seen = state.range(0) != 0;
    LupeSettings s = lupe500(kFlagLine | kFlagRevX | (seen ? kFlagMousePursuit | kFlagTransDraw : 0));
    repaint(state, *screen, s);
    state.SetLabel(std::string(screen->usesSharedMemory() ? "MIT-SHM" : "GetImage") +
                   (seen ? ", root image" : ", rebuilt under the loupe"));
    xcb_destroy_window(c, lupe);
    xcb_destroy_window(c, below);
    xcb_flush(c);
}
BENCHMARK(BM_RepaintOnX)->ArgName("root_image")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace
