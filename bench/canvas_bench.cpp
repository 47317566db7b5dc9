// Canvas speed: one pen move with its repaint on a small and on a large
// many-layer image (the work follows the change rectangle), the same move with
// the position window open at 1/8 (it follows the rectangle), a full repaint of a
// 1920 × 1080 window from the Up and Down planes, the choice of another edit
// layer (until the window shows it, also with the position window open, and
// until the whole planes are composed),
// and the colour-table rebuild after a palette change.
#include "kelo/document/KelodrawDoc.h"
#include "kelo/editing/DrawingState.h"
#include "kelo/editing/canvas/KelodrawView.h"
#include "kelo/base/Reporter.h"
#include "kelo/shell/position/PositionNavigator.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <random>

using namespace kelo;

namespace {

Palette randomPalette(unsigned seed) {
    std::mt19937 gen(seed);
    Palette p{};
    for (auto& e : p) e = rgb(std::uint8_t(gen()), std::uint8_t(gen()), std::uint8_t(gen()));
    return p;
}

struct Setup {
    Options options;
    DrawingState state{options};
    SilentReporter reporter;
    CKelodrawDoc doc;
    std::unique_ptr<CKelodrawView> view;

    Setup(int w, int h, int layers, int clientW, int clientH) {
        doc.initialise(w, h, randomPalette(1), 3);
        for (int i = 1; i < layers; ++i) {
            auto layer = doc.CreateLayer();
            // Sparse content so that every layer takes part in the composition.
            for (std::size_t p = std::size_t(i) * 7919; p < layer->plane.size(); p += 65537)
                layer->plane[p] = std::uint8_t(i);
            doc.insertLayer(doc.layerCount, std::move(layer));
        }
        doc.editLayer = std::uint16_t(layers / 2);
        state.col1 = 9;
        options.pen_width = 5;
        options.pen_form = 0;
        state.SetPenData();
        view = std::make_unique<CKelodrawView>(doc, state, reporter);
        view->setClientSize(clientW, clientH);
        view->initialise();
    }
};

void penMove(benchmark::State& st, Setup& s) {
    s.state.tool = ID_NORMAL_PEN;
    s.view->leftButtonDown(100, 100, kModLeftButton);
    int i = 0;
    for (auto _ : st) {
        const int x = 100 + (i & 63), y = 100 + ((i >> 6) & 63);
        s.view->mouseMove(x, y, kModLeftButton);
        ++i;
    }
    s.view->leftButtonUp(100, 100, 0);
}

Setup& small() {
    static Setup s(256, 256, 1, 256, 256);
    return s;
}
Setup& large() {
    static Setup s(4000, 4000, 128, 1920, 1080);
    return s;
}

void BM_PenMove_256x256_1Layer(benchmark::State& st) { penMove(st, small()); }
void BM_PenMove_4000x4000_128Layers(benchmark::State& st) { penMove(st, large()); }

// The position window of 320 × 320 at 1/8 shows 2560 × 2560 pixels of the
// image; each move redraws the samples of the pen's rectangle.
struct NullPositionHost : PositionHost {
    void invalidatePicture(int, int, int, int) override {}
    void startTimer(int, int) override {}
    void stopTimer(int) override {}
    void scrollStateChanged() override {}
};
struct OpenPositionWindow {
    PositionWindowSettings settings;
    PositionNavigator position{settings};
    NullPositionHost host;
    explicit OpenPositionWindow(Setup& s) {
        position.setHost(&host);
        position.setClientSize(320, 320);
        position.showView(s.view.get(), viewStateOf({5, true}, 0, 0));
    }
};
void BM_PenMove_4000x4000_128Layers_PositionWindowAt1_8(benchmark::State& st) {
    OpenPositionWindow open(large());
    penMove(st, large());
}

void BM_FullRepaint_1920x1080_Of_4000x4000_128Layers(benchmark::State& st) {
    Setup& s = large();
    for (auto _ : st) {
        s.view->repaintAll();
        benchmark::DoNotOptimize(s.view->screenBits()[12345]);
    }
}

// Choosing another edit layer: the time until the window shows the new
// composition (the call returns with the visible part composed and rendered),
// and until the whole Up and Down planes are composed (what the idle
// composition finishes later).
void switchEditLayer(benchmark::State& st, bool composeAll) {
    Setup& s = large();
    int i = 0;
    for (auto _ : st) {
        s.view->setEditLayer((i++ & 1) ? 40 : 90);
        benchmark::DoNotOptimize(composeAll ? s.view->upPlane()[12345] : s.view->screenBits()[12345]);
    }
}
void BM_EditLayerSwitch_4000x4000_128Layers(benchmark::State& st) { switchEditLayer(st, false); }
// With the position window open at 1/8: the canvas shows first; the window's
// whole picture is drawn when its 0 ms timer fires (from the layers where the
// planes are not composed yet), measured in the second benchmark with it.
void BM_EditLayerSwitch_4000x4000_128Layers_PositionWindowAt1_8(benchmark::State& st) {
    OpenPositionWindow open(large());
    switchEditLayer(st, false);
}
void BM_EditLayerSwitch_4000x4000_128Layers_PositionWindowAt1_8_WithItsPicture(benchmark::State& st) {
    OpenPositionWindow open(large());
    Setup& s = large();
    int i = 0;
    for (auto _ : st) {
        s.view->setEditLayer((i++ & 1) ? 40 : 90);
        open.position.timer(kPositionRedrawTimer);
        benchmark::DoNotOptimize(s.view->screenBits()[12345]);
    }
}
void BM_EditLayerSwitchComposingAll_4000x4000_128Layers(benchmark::State& st) { switchEditLayer(st, true); }

void BM_OpacityTableRebuildAfterPaletteChange(benchmark::State& st) {
    Setup& s = small();
    s.state.opacity = 50;
    s.state.penEffect = kPenEffectLighten;
    unsigned seed = 2;
    for (auto _ : st) {
        st.PauseTiming();
        s.doc.palette = randomPalette(seed++);
        st.ResumeTiming();
        s.view->markTablesStale();
        s.view->ensureTables();
        benchmark::DoNotOptimize(s.view->opacityRow(7)[9]);
    }
}

} // namespace

BENCHMARK(BM_PenMove_256x256_1Layer);
BENCHMARK(BM_PenMove_4000x4000_128Layers);
BENCHMARK(BM_PenMove_4000x4000_128Layers_PositionWindowAt1_8);
BENCHMARK(BM_FullRepaint_1920x1080_Of_4000x4000_128Layers)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EditLayerSwitch_4000x4000_128Layers)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EditLayerSwitch_4000x4000_128Layers_PositionWindowAt1_8)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EditLayerSwitch_4000x4000_128Layers_PositionWindowAt1_8_WithItsPicture)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EditLayerSwitchComposingAll_4000x4000_128Layers)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpacityTableRebuildAfterPaletteChange)->Unit(benchmark::kMillisecond);
