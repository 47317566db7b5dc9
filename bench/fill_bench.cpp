// The paint tool's region search on 4000 × 4000 images against two peers in
// the same run: the plain per-pixel search with its width × height × 3 record
// stack (allocated once, outside the timed loop), and a textbook span
// (scanline) fill with a growing stack of pending spans.
// Counters: peak_extra_bytes is the most memory the search held for its
// pending work at once (the per-pixel search: its stack's high-water mark
// times the record size, 6 bytes with padding; the span fill: the high-water
// mark of its stack times 16 bytes); map_bytes is the region map's size.
#include "kelo/editing/fill/PaintSearch.h"
#include "kelo/editing/fill/PenPaint.h"
#include "tests/editing/fill_maze.h"
#include "tests/editing/fill_reference.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <vector>

namespace {

constexpr int kSide = 4000;

struct Scene {
    std::vector<std::uint8_t> layer;
    int seedX = 0, seedY = 0;
};

Scene openCanvas() { return {std::vector<std::uint8_t>(std::size_t(kSide) * kSide, 0), kSide / 2, kSide / 2}; }

// A perfect maze: one-pixel passages on odd coordinates, carved depth first.
Scene maze() { return {kelo::reference::carveMaze(kSide, kSide, 7), 1, 1}; }

Scene obstacles() {
    Scene s{std::vector<std::uint8_t>(std::size_t(kSide) * kSide, 0), kSide / 2, kSide / 2};
    std::mt19937 rng(11);
    for (auto& p : s.layer) p = (rng() % 100) < 30 ? 1 : 0;
    s.layer[std::size_t(s.seedY) * kSide + s.seedX] = 0;
    return s;
}

const Scene& scene(int which) {
    static const Scene scenes[] = {openCanvas(), maze(), obstacles()};
    return scenes[which];
}

// The span fill as textbooks give it: a stack of (x1, x2, y, dy) spans still
// to be looked at from row y − dy; each pop fills the open runs of row y that
// touch x1 … x2 and pushes the rows beyond them, and the parts of a run that
// stick out past the parent's span are pushed back towards the parent's row.
struct SpanFill {
    struct Span {
        int x1, x2, y, dy;
    };
    std::vector<Span> stack;
    std::size_t peak = 0;

    void run(const std::uint8_t* layer, std::uint8_t* map, int w, int h, int sx, int sy) {
        const std::uint8_t seed = layer[std::size_t(sy) * w + sx];
        auto inside = [&](int x, int y) {
            const std::size_t p = std::size_t(y) * w + x;
            return map[p] == 0 && layer[p] == seed;
        };
        auto push = [&](int x1, int x2, int y, int dy) {
            if (y < 0 || y >= h) return;
            stack.push_back({x1, x2, y, dy});
            peak = std::max(peak, stack.size());
        };
        stack.clear();
        push(sx, sx, sy, 1);
        push(sx, sx, sy - 1, -1);
        while (!stack.empty()) {
            auto [x1, x2, y, dy] = stack.back();
            stack.pop_back();
            std::uint8_t* row = map + std::size_t(y) * w;
            int x = x1;
            if (inside(x, y)) {
                while (x > 0 && inside(x - 1, y)) row[--x] = 1;
                if (x < x1) push(x, x1 - 1, y - dy, -dy);
            }
            while (x1 <= x2) {
                while (x1 < w && inside(x1, y)) row[x1++] = 1;
                if (x1 > x) push(x, x1 - 1, y + dy, dy);
                if (x1 - 1 > x2) push(x2 + 1, x1 - 1, y - dy, -dy);
                ++x1;
                while (x1 < x2 && !inside(x1, y)) ++x1;
                x = x1;
            }
        }
    }
};

void setLabel(benchmark::State& state) {
    static const char* names[] = {"open canvas", "maze", "30% obstacles"};
    state.SetLabel(names[state.range(0)]);
}

void BM_PaintSearch(benchmark::State& state) {
    const Scene& s = scene(int(state.range(0)));
    std::vector<std::uint8_t> map(s.layer.size());
    kelo::SearchStats stats;
    std::size_t marked = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::memset(map.data(), 0, map.size());
        state.ResumeTiming();
        kelo::CanvasRect rect;
        kelo::PaintSearch(kelo::SearchPlanes{s.layer.data(), nullptr, map.data(), kSide, kSide}, s.seedX, s.seedY,
                          rect, &stats);
        benchmark::DoNotOptimize(rect);
    }
    marked = std::size_t(std::count(map.begin(), map.end(), 1));
    state.counters["marked"] = double(marked);
    state.counters["peak_runs"] = double(stats.peakStackRecords);
    state.counters["peak_extra_bytes"] = double(stats.peakStackBytes);
    state.counters["map_bytes"] = double(map.size());
    setLabel(state);
}

void BM_ReferenceSearch(benchmark::State& state) {
    const Scene& s = scene(int(state.range(0)));
    std::vector<std::uint8_t> map(s.layer.size());
    kelo::reference::Result result;
    kelo::reference::Stack stack(kSide, kSide);
    for (auto _ : state) {
        state.PauseTiming();
        std::memset(map.data(), 0, map.size());
        state.ResumeTiming();
        kelo::CanvasRect rect;
        result = kelo::reference::search(s.layer.data(), nullptr, map.data(), kSide, kSide, s.seedX, s.seedY, rect,
                                         kelo::reference::Pushes::FourWay, &stack);
        benchmark::DoNotOptimize(rect);
    }
    state.counters["marked"] = double(std::count(map.begin(), map.end(), 1));
    state.counters["peak_records"] = double(result.peakRecords);
    state.counters["peak_extra_bytes"] = double(result.peakRecords * sizeof(kelo::reference::Record));
    state.counters["map_bytes"] = double(map.size());
    setLabel(state);
}

void BM_SpanFill(benchmark::State& state) {
    const Scene& s = scene(int(state.range(0)));
    std::vector<std::uint8_t> map(s.layer.size());
    SpanFill fill;
    for (auto _ : state) {
        state.PauseTiming();
        std::memset(map.data(), 0, map.size());
        state.ResumeTiming();
        fill.run(s.layer.data(), map.data(), kSide, kSide, s.seedX, s.seedY);
        benchmark::DoNotOptimize(map.data());
    }
    state.counters["marked"] = double(std::count(map.begin(), map.end(), 1));
    state.counters["peak_spans"] = double(fill.peak);
    state.counters["peak_extra_bytes"] = double(fill.peak * sizeof(SpanFill::Span));
    state.counters["map_bytes"] = double(map.size());
    setLabel(state);
}

// The whole press on the open canvas: map, search and painting every pixel.
void BM_PenPaintOpenCanvas(benchmark::State& state) {
    kelo::CKelodrawDoc doc;
    kelo::Palette grey{};
    doc.initialise(kSide, kSide, grey, 0);
    kelo::Plane base = doc.edit().plane;
    std::vector<std::uint8_t> opacity(65536);
    for (int c = 0; c < 256; ++c) std::fill(opacity.begin() + c * 256, opacity.begin() + c * 256 + 256, std::uint8_t(c));
    kelo::PenPaintInput in;
    in.doc = &doc;
    in.base = &base;
    in.opacity = opacity.data();
    in.drawTable = opacity.data() + 7 * 256;
    in.patternPass.fill(1);
    for (auto _ : state) {
        state.PauseTiming();
        std::fill(doc.edit().plane.begin(), doc.edit().plane.end(), 0);
        state.ResumeTiming();
        kelo::CanvasRect rect;
        benchmark::DoNotOptimize(kelo::PenPaint(in, kSide / 2, kSide / 2, rect));
    }
}

} // namespace

BENCHMARK(BM_PaintSearch)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReferenceSearch)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SpanFill)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PenPaintOpenCanvas)->Unit(benchmark::kMillisecond);
