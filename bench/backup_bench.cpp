// The automatic backup of a 4000 × 4000 image of 128 layers: written on the
// spot (what the interface would wait for), the interface's share when it is
// written in the background from a copy-on-write image of the process, and,
// for comparison, copying the planes by hand.
#include "kelo/base/Reporter.h"
#include "kelo/document/KelodrawDoc.h"
#include "kelo/document/NativeFile.h"
#include "kelo/shell/BackgroundWork.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <unistd.h>

namespace {

constexpr int kSide = 4000;
constexpr int kLayers = 128;
constexpr int kVariants = 8;

// Flat areas, outlined shapes, dithering and sparse noise, as pixel art has them.
kelo::Plane pixelArt(int variant) {
    kelo::Plane p(std::size_t(kSide) * kSide, std::uint8_t(10 + variant));
    std::mt19937 rng(99 + variant);
    for (int s = 0; s < 600; ++s) {
        const int w = 16 + int(rng() % 120), h = 16 + int(rng() % 120);
        const int x0 = int(rng() % (kSide - w)), y0 = int(rng() % (kSide - h));
        const auto fill = std::uint8_t(64 + rng() % 120);
        for (int y = y0; y < y0 + h; ++y) {
            std::uint8_t* row = p.data() + std::size_t(y) * kSide;
            for (int x = x0; x < x0 + w; ++x) {
                const bool edge = x == x0 || y == y0 || x == x0 + w - 1 || y == y0 + h - 1;
                row[x] = edge ? 1 : (x - x0 > w / 2 && ((x ^ y) & 1)) ? std::uint8_t(fill + 1) : fill;
            }
        }
    }
    for (int i = 0; i < 40000; ++i) p[rng() % p.size()] = std::uint8_t(200 + rng() % 8);
    return p;
}

kelo::CKelodrawDoc& bigImage() {
    static kelo::CKelodrawDoc doc;
    if (doc.layerCount == 0) {
        kelo::Plane variants[kVariants];
        for (int v = 0; v < kVariants; ++v) variants[v] = pixelArt(v);
        doc.width = kSide;
        doc.height = kSide;
        for (int l = 0; l < kLayers; ++l) {
            auto layer = doc.CreateLayer();
            std::memcpy(layer->plane.data(), variants[l % kVariants].data(), layer->plane.size());
            doc.layers[std::size_t(l)] = std::move(layer);
        }
        doc.layerCount = kLayers;
    }
    return doc;
}

std::string backupFile() { return "/tmp/backup_bench_" + std::to_string(getpid()) + "_bak.kel"; }

void BM_BackupOnTheSpot(benchmark::State& state) {
    kelo::CKelodrawDoc& doc = bigImage();
    kelo::SilentReporter quiet;
    for (auto _ : state)
        if (!kelo::writeNativeFile(doc, backupFile(), true, quiet)) state.SkipWithError("write failed");
    std::remove(backupFile().c_str());
}
BENCHMARK(BM_BackupOnTheSpot)->Unit(benchmark::kMillisecond)->Iterations(3);

// The time the interface is held: starting the background write. The write
// itself (collected outside the timing) runs in the child.
void BM_BackupInTheBackground(benchmark::State& state) {
    kelo::CKelodrawDoc& doc = bigImage();
    kelo::SilentReporter quiet;
    const std::string path = backupFile();
    for (auto _ : state) {
        kelo::BackgroundWork work;
        if (!work.start([&](kelo::Reporter& r) { return kelo::writeNativeFile(doc, path, true, r); }))
            state.SkipWithError("no process");
        state.PauseTiming();
        if (work.finish(quiet, true) != std::optional<bool>(true)) state.SkipWithError("write failed");
        state.ResumeTiming();
    }
    std::remove(path.c_str());
}
BENCHMARK(BM_BackupInTheBackground)->Unit(benchmark::kMillisecond)->Iterations(5);

// Copying every plane into new memory, as a copy made by hand would.
void BM_CopyThePlanes(benchmark::State& state) {
    kelo::CKelodrawDoc& doc = bigImage();
    for (auto _ : state) {
        std::vector<kelo::Plane> copy;
        copy.reserve(kLayers);
        for (int l = 0; l < doc.layerCount; ++l) copy.push_back(doc.layer(l).plane);
        benchmark::DoNotOptimize(copy.data());
    }
}
BENCHMARK(BM_CopyThePlanes)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace
