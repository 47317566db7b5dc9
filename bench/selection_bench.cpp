// Selection masks and moves on 4000 × 4000 images.
// - MakeEnable of a freehand outline and PaintGet on an open canvas, against
//   the plain per-pixel walk (one (x, y, direction) record a step, a stack of
//   two records a cell) in the same run. peak_extra_bytes: the most heap the
//   call held at once beyond what was allocated before it (the resulting
//   mask included).
// - One drag step of a floating selection (restore, blended stamp, repaint of
//   the union rectangle) on an image of 128 layers, and one plain copy of the
//   selection's three planes for comparison.
#include "kelo/editing/DrawingState.h"
#include "kelo/editing/UndoRecorder.h"
#include "kelo/editing/canvas/KelodrawView.h"
#include "kelo/editing/selection/ViewSelection.h"
#include "kelo/base/Reporter.h"
#include "tests/editing/selection_reference.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>

namespace {
std::atomic<std::size_t> gLive{0}, gPeak{0};
} // namespace

void* operator new(std::size_t n) {
    void* p = std::malloc(n + 16);
    if (!p) throw std::bad_alloc();
    *static_cast<std::size_t*>(p) = n;
    const std::size_t live = gLive += n;
    std::size_t peak = gPeak.load();
    while (live > peak && !gPeak.compare_exchange_weak(peak, live)) {
    }
    return static_cast<char*>(p) + 16;
}
void operator delete(void* p) noexcept {
    if (!p) return;
    char* base = static_cast<char*>(p) - 16;
    gLive -= *reinterpret_cast<std::size_t*>(base);
    std::free(base);
}
void operator delete(void* p, std::size_t) noexcept { operator delete(p); }
// The whole set, so that none of the library's own allocation functions is linked.
void* operator new[](std::size_t n) { return operator new(n); }
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
    try {
        return operator new(n);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t n, const std::nothrow_t& tag) noexcept { return operator new(n, tag); }
void operator delete[](void* p) noexcept { operator delete(p); }
void operator delete[](void* p, std::size_t) noexcept { operator delete(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { operator delete(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { operator delete(p); }

namespace {
using namespace kelo;
constexpr int kSide = 4000;

struct Scene {
    Options options;
    DrawingState state{options};
    SilentReporter reporter;
    CKelodrawDoc doc;
    std::unique_ptr<CKelodrawView> view;
    NullUndoRecorder recorder;
    explicit Scene(int layers = 1) {
        Palette p{};
        for (int i = 0; i < 256; ++i) p[i] = rgb(std::uint8_t(i), std::uint8_t(i), std::uint8_t(i));
        doc.initialise(kSide, kSide, p, 0);
        for (int i = 1; i < layers; ++i) doc.insertLayer(doc.layerCount, doc.CreateLayer());
        view = std::make_unique<CKelodrawView>(doc, state, reporter);
        view->setUndoRecorder(&recorder);
        view->setClientSize(1024, 768);
        view->initialise();
    }
};

// A closed freehand outline over the whole image: a wobbly circle.
void traceOutline(CSelectedArea& b) {
    const double c = kSide / 2.0, r = kSide / 2.0 - 40;
    int px = int(c + r), py = int(c);
    b.reset(px, py);
    b.Add(px, py);
    for (int i = 1; i <= 2000; ++i) {
        const double a = i * 2 * M_PI / 2000, rr = r + 30 * std::sin(a * 17);
        const int x = int(c + rr * std::cos(a)), y = int(c + rr * std::sin(a));
        b.line(px, py, x, y, false, false, true);
        px = x;
        py = y;
    }
}

void BM_MakeEnable(benchmark::State& st) {
    Scene s;
    CSelectedArea& b = s.view->selection().builder();
    std::size_t peak = 0;
    for (auto _ : st) {
        st.PauseTiming();
        traceOutline(b);
        const std::size_t before = gLive;
        gPeak = before;
        st.ResumeTiming();
        b.MakeEnable();
        peak = gPeak - before;
    }
    st.counters["peak_extra_bytes"] = double(peak);
}

void BM_MakeEnableReference(benchmark::State& st) {
    Scene s;
    CSelectedArea& b = s.view->selection().builder();
    traceOutline(b);
    const std::vector<SelPoint> points = b.outline();
    const CanvasRect r = b.bounds();
    std::size_t peak = 0;
    for (auto _ : st) {
        const std::size_t before = gLive;
        gPeak = before;
        auto mask = test::referenceMakeEnable(points, r.left, r.top, r.width(), r.height());
        benchmark::DoNotOptimize(mask.data());
        peak = gPeak - before;
    }
    st.counters["peak_extra_bytes"] = double(peak);
}

void BM_PaintGet(benchmark::State& st) {
    Scene s;
    CSelectedArea& b = s.view->selection().builder();
    std::size_t peak = 0;
    for (auto _ : st) {
        st.PauseTiming();
        b.reset(0, 0);
        const std::size_t before = gLive;
        gPeak = before;
        st.ResumeTiming();
        b.PaintGet(kSide / 2, kSide / 2);
        peak = gPeak - before;
    }
    st.counters["peak_extra_bytes"] = double(peak);
}

void BM_PaintGetReference(benchmark::State& st) {
    Scene s;
    std::size_t peak = 0;
    for (auto _ : st) {
        const std::size_t before = gLive;
        gPeak = before;
        int l, t, r, bb;
        auto mask = test::referencePaintGet(s.doc.edit().plane, kSide, kSide, kSide / 2, kSide / 2, l, t, r, bb);
        benchmark::DoNotOptimize(mask.data());
        peak = gPeak - before;
    }
    st.counters["peak_extra_bytes"] = double(peak);
}

Scene& layeredScene() {
    static Scene s(128);
    return s;
}

void BM_DragStep(benchmark::State& st) {
    const int side = int(st.range(0));
    Scene& s = layeredScene();
    ViewSelection& sel = s.view->selection();
    s.state.tool = ID_SELECT_BOX;
    sel.deselect();
    CSelectedArea& b = sel.builder();
    b.reset(100, 100);
    b.rectangle(100, 100, 100 + side - 1, 100 + side - 1, true);
    b.MakeEnable();
    sel.handOver(0);
    s.view->leftButtonDown(100 + side / 2, 100 + side / 2, kModLeftButton);
    int step = 0;
    for (auto _ : st) {
        ++step;
        s.view->mouseMove(100 + side / 2 + (step & 1), 100 + side / 2, kModLeftButton);
    }
    s.view->leftButtonUp(100 + side / 2, 100 + side / 2, 0);
}

void BM_PlaneCopy(benchmark::State& st) {
    const std::size_t n = std::size_t(st.range(0)) * std::size_t(st.range(0));
    std::vector<std::uint8_t> a(n * 3, 1), b(n * 3, 2);
    for (auto _ : st) {
        std::memcpy(b.data(), a.data(), n * 3);
        benchmark::DoNotOptimize(b.data());
    }
}

BENCHMARK(BM_MakeEnable)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_MakeEnableReference)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_PaintGet)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_PaintGetReference)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_DragStep)->Arg(256)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlaneCopy)->Arg(256)->Arg(1000)->Unit(benchmark::kMicrosecond);

} // namespace
