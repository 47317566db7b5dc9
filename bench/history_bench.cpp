// Undo history costs on a 4000 × 4000 image: a small pen stroke, 1,000 small
// strokes under the default 10 MB limit, and full-canvas records (canvas
// size change, merge) made, undone and redone.
#include "tests/editing/history_fixture.h"

#include "kelo/editing/LayerCommands.h"
#include "kelo/editing/history/CBackup.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <random>

using namespace kelo;
using kelo::test::BareView;

namespace {

constexpr int kSide = 4000;

// Pixel-art-like content: flat bands of colour with 5 % scattered pixels.
void paintTypical(Plane& p, int width, unsigned seed) {
    std::mt19937 rng(seed);
    for (std::size_t i = 0; i < p.size(); ++i) {
        const int y = int(i / std::size_t(width));
        p[i] = std::uint8_t((y / 37) * 7);
        if (rng() % 20 == 0) p[i] = std::uint8_t(rng());
    }
}

BareView& bigView(int layers = 1) {
    static BareView* views[3] = {};
    BareView*& v = views[layers];
    if (!v) {
        v = new BareView(kSide, kSide);
        for (int i = 1; i < layers; ++i) v->doc.insertLayer(i, v->doc.CreateLayer());
        for (int i = 0; i < layers; ++i) paintTypical(v->doc.layer(i).plane, kSide, 11 + i);
        v->layersChanged();
    }
    return *v;
}

// One small pen stroke (a 7 × 7 stamp line of 40 pixels) recorded and committed.
void BM_SmallStroke(benchmark::State& state) {
    BareView& view = bigView();
    CBackup history(view);
    int k = 0;
    std::size_t bytes = 0;
    for (auto _ : state) {
        const int x = (k * 97) % (kSide - 50), y = (k * 53) % (kSide - 10);
        view.drawRect(history, x, y, 47, 7, std::uint8_t(k));
        bytes = history.entry(history.count() - 1).recordSize();
        ++k;
    }
    state.counters["record_bytes"] = double(bytes);
    state.counters["rect_pixels"] = 47 * 7;
}
BENCHMARK(BM_SmallStroke)->Unit(benchmark::kMicrosecond);

// Undo and redo of one small stroke.
void BM_SmallStrokeUndoRedo(benchmark::State& state) {
    BareView& view = bigView();
    CBackup history(view);
    view.drawRect(history, 100, 100, 47, 7, 9);
    for (auto _ : state) {
        history.undo();
        history.redo();
    }
}
BENCHMARK(BM_SmallStrokeUndoRedo)->Unit(benchmark::kMicrosecond);

// 1,000 small strokes under the default limit: all kept, total well below it.
void BM_ThousandSmallStrokes(benchmark::State& state) {
    BareView& view = bigView();
    std::size_t total = 0, count = 0;
    for (auto _ : state) {
        CBackup history(view, 10);
        for (int k = 0; k < 1000; ++k)
            view.drawRect(history, (k * 131) % (kSide - 50), (k * 71) % (kSide - 10), 47, 7, std::uint8_t(k));
        total = history.totalBytes();
        count = history.count();
        if (total > history.limitBytes()) state.SkipWithError("over backup_use");
    }
    state.counters["entries_kept"] = double(count);
    state.counters["history_bytes"] = double(total);
}
BENCHMARK(BM_ThousandSmallStrokes)->Unit(benchmark::kMillisecond)->Iterations(3);

// Canvas size change of two 4000 × 4000 layers: record (before the change),
// the change itself as the canvas makes it, undo, redo.
void BM_CanvasSizeChange(benchmark::State& state) {
    BareView& view = bigView(2);
    CKelodrawDoc& doc = view.doc;
    std::size_t recorded = 0, undone = 0;
    double recordMs = 0, undoMs = 0, redoMs = 0;
    using clock = std::chrono::steady_clock;
    auto ms = [](clock::time_point a, clock::time_point b) { return std::chrono::duration<double, std::milli>(b - a).count(); };
    for (auto _ : state) {
        CBackup history(view, 1024);
        const auto t0 = clock::now();
        history.record(72);
        recordMs += ms(t0, clock::now());
        const int w = doc.width == kSide ? kSide - 1 : kSide, h = w;
        for (int i = 0; i < doc.layerCount; ++i) {
            Plane p(std::size_t(w) * h, 0);
            const int cw = std::min(w, doc.width), ch = std::min(h, doc.height);
            for (int y = 0; y < ch; ++y) std::memcpy(&p[std::size_t(y) * w], &doc.layer(i).plane[std::size_t(y) * doc.width], cw);
            doc.layer(i).plane.swap(p);
        }
        doc.width = w;
        doc.height = h;
        view.layersChanged();
        recorded = history.totalBytes();
        const auto t1 = clock::now();
        history.undo();
        const auto t2 = clock::now();
        undone = history.totalBytes();
        history.redo();
        undoMs += ms(t1, t2);
        redoMs += ms(t2, clock::now());
    }
    const double n = double(state.iterations());
    state.counters["record_ms"] = recordMs / n;
    state.counters["undo_ms"] = undoMs / n;
    state.counters["redo_ms"] = redoMs / n;
    state.counters["bytes_recorded"] = double(recorded);
    state.counters["bytes_undone"] = double(undone);
    state.counters["image_bytes"] = 2.0 * kSide * kSide;
}
BENCHMARK(BM_CanvasSizeChange)->Unit(benchmark::kMillisecond)->Iterations(3);

// Merge of the top 4000 × 4000 layer into the one below: record, merge, undo, redo.
void BM_MergeDown(benchmark::State& state) {
    std::size_t recorded = 0, undone = 0;
    for (auto _ : state) {
        state.PauseTiming();
        BareView view(kSide, kSide);
        view.doc.insertLayer(1, view.doc.CreateLayer());
        paintTypical(view.doc.layer(0).plane, kSide, 3);
        paintTypical(view.doc.layer(1).plane, kSide, 4);
        view.layersChanged();
        CBackup history(view, 1024);
        RecordingReporter reporter;
        LayerCommandContext ctx{view.doc, history, reporter};
        state.ResumeTiming();
        mergeDown(ctx);
        view.layersChanged();
        recorded = history.totalBytes();
        history.undo();
        undone = history.totalBytes();
        history.redo();
    }
    state.counters["bytes_recorded"] = double(recorded);
    state.counters["bytes_undone"] = double(undone);
}
BENCHMARK(BM_MergeDown)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
