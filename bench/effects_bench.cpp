// Image effects and selection transforms on a 1000 × 1000 selection of a
// 256-colour picture (a smooth colour field with noise, in the editor's own
// 256-colour palette). Each true-colour effect runs three ways in the same
// run:
//   .../compute  the colours only (no colour matching);
//   .../lookup   colours matched by the nearest-colour lookup with its cache
//                (a fresh lookup each time, as after a palette change);
//   .../brute    colours matched by the plain search over all 256 entries for
//                every pixel.
// The share of the time spent in colour matching is 1 − compute / lookup.
// Rotate 30° nearest matches no colours (indices are copied).
#include "kelo/document/palette/BuiltinPalettes.h"
#include "kelo/document/palette/NearestColour.h"
#include "kelo/editing/effects/Filters.h"
#include "kelo/editing/effects/transforms/Transforms.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <random>

using namespace kelo;

namespace {

constexpr int kSide = 1000;

struct Picture {
    Palette palette{};
    Plane enable, front, work;
    Picture() {
        builtinPalette(kPaletteKelo256, palette);
        const std::size_t n = std::size_t(kSide) * kSide;
        enable.assign(n, 1);
        front.resize(n);
        NearestColour nearest(palette);
        std::mt19937 rng(3);
        for (int y = 0; y < kSide; ++y)
            for (int x = 0; x < kSide; ++x) {
                const double r = 128 + 100 * std::sin(x / 90.0) + int(rng() % 31) - 15;
                const double g = 128 + 100 * std::cos(y / 70.0) + int(rng() % 31) - 15;
                const double b = 128 + 90 * std::sin((x + y) / 150.0) + int(rng() % 31) - 15;
                front[std::size_t(y) * kSide + x] = nearest.find(int(r), int(g), int(b));
            }
        work = front;
    }
    EffectPixels pixels() {
        work = front;
        return {kSide, kSide, enable.data(), work.data()};
    }
};

Picture& picture() {
    static Picture p;
    return p;
}

enum Mode { Compute = 0, Lookup = 1, Brute = 2 };

template <class Make>
void runPicture(benchmark::State& state, Make make) {
    Picture& p = picture();
    const Mode mode = Mode(state.range(0));
    for (auto _ : state) {
        EffectPixels px = p.pixels();
        TruePicture colours = make(px, p.palette);
        if (mode == Lookup) {
            NearestColour nearest(p.palette);
            matchColours(colours, px, nearest);
        } else if (mode == Brute) {
            matchColoursWith(colours, px, [&](int r, int g, int b) { return NearestColour::search(p.palette, r, g, b); });
        }
        benchmark::DoNotOptimize(px.front[12345]);
    }
    state.SetItemsProcessed(state.iterations() * kSide * kSide);
}

template <class Resample>
void runTransform(benchmark::State& state, Resample resample) {
    Picture& p = picture();
    const Mode mode = Mode(state.range(0));
    for (auto _ : state) {
        EffectPixels px = p.pixels();
        NearestColour nearest(p.palette);
        TransformedPlanes out;
        resample(px, p.palette, nearest, out, mode == Lookup);
        if (mode == Brute && !out.colours.empty()) {
            EffectPixels o{out.width, out.height, out.enable.data(), out.front.data()};
            matchColoursWith(out.colours, o,
                             [&](int r, int g, int b) { return NearestColour::search(p.palette, r, g, b); });
        }
        benchmark::DoNotOptimize(out.front.data());
    }
    state.SetItemsProcessed(state.iterations() * kSide * kSide);
}

void BM_Blur(benchmark::State& s) {
    runPicture(s, [](const EffectPixels& px, const Palette& p) { return blurPicture(px, p, 1); });
}
void BM_Emboss(benchmark::State& s) {
    runPicture(s, [](const EffectPixels& px, const Palette& p) { return embossPicture(px, p, 2); });
}
void BM_Custom7x7(benchmark::State& s) {
    CustomFilter f;
    for (int y = -3; y <= 3; ++y)
        for (int x = -3; x <= 3; ++x) f.kernel[std::size_t((y + 3) * 7 + x + 3)] = 16 - (std::abs(x) + std::abs(y)) * 2;
    f.divisor = 0;
    for (int k : f.kernel) f.divisor += k;
    runPicture(s, [&f](const EffectPixels& px, const Palette& p) {
        return customFilterPicture(px, p, f, {true, true, true});
    });
}
void BM_Mosaic(benchmark::State& s) {
    runPicture(s, [](const EffectPixels& px, const Palette& p) { return mosaicPicture(px, p, 8, 8); });
}
void BM_Rotate30Nearest(benchmark::State& s) {
    runTransform(s, [](const EffectPixels& px, const Palette& p, NearestColour& n, TransformedPlanes& out, bool) {
        rotatePlanes(px, 30.0f, false, p, n, out);
    });
}
void BM_Rotate30Linear(benchmark::State& s) {
    runTransform(s, [](const EffectPixels& px, const Palette& p, NearestColour& n, TransformedPlanes& out, bool match) {
        rotatePlanes(px, 30.0f, true, p, n, out, match);
    });
}
void BM_Stretch2xLinear(benchmark::State& s) {
    runTransform(s, [](const EffectPixels& px, const Palette& p, NearestColour& n, TransformedPlanes& out, bool match) {
        stretchPlanes(px, 2 * kSide, 2 * kSide, true, p, n, out, match);
    });
}

void modes(benchmark::internal::Benchmark* b) {
    b->ArgName("compute_lookup_brute")->Arg(Compute)->Arg(Lookup)->Arg(Brute)->Unit(benchmark::kMillisecond);
}

} // namespace

BENCHMARK(BM_Blur)->Apply(modes);
BENCHMARK(BM_Emboss)->Apply(modes);
BENCHMARK(BM_Custom7x7)->Apply(modes);
BENCHMARK(BM_Mosaic)->Apply(modes);
BENCHMARK(BM_Rotate30Nearest)->Arg(Lookup)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Rotate30Linear)->Apply(modes);
BENCHMARK(BM_Stretch2xLinear)->Apply(modes);
