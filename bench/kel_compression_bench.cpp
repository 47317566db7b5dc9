// Plane compression against zlib on a 4000 × 4000 plane of pixel-art content,
// and writing/reading a native file of 16 such layers.
#include "kelo/document/FileDispatch.h"
#include "kelo/document/KeloCompList.h"
#include "kelo/document/NativeFile.h"
#include "kelo/base/Reporter.h"

#include <benchmark/benchmark.h>
#include <zlib.h>

#include <cstdio>
#include <random>
#include <string>
#include <unistd.h>

namespace {

using kelo::Plane;

constexpr int kSide = 4000;

// Flat sky and ground, filled shapes with one-pixel outlines, dithered
// shading (checker and ordered patterns) and a little noise, as sprite sheets
// and backgrounds have them. `variant` shifts the content between layers.
Plane pixelArt(int variant) {
    Plane p(std::size_t(kSide) * kSide);
    std::mt19937 rng(1234 + variant);
    for (int y = 0; y < kSide; ++y) {
        std::uint8_t* row = p.data() + std::size_t(y) * kSide;
        const std::uint8_t base = y < kSide / 2 ? 10 : 40;
        for (int x = 0; x < kSide; ++x) row[x] = base;
        // Horizon band dithered between two colours.
        if (y > kSide / 2 - 40 && y < kSide / 2)
            for (int x = 0; x < kSide; ++x) row[x] = ((x + y) & 1) ? 10 : 11;
    }
    // Shapes: rectangles and circles with outlines and dithered shading.
    for (int s = 0; s < 900; ++s) {
        const int w = 16 + int(rng() % 120), h = 16 + int(rng() % 120);
        const int x0 = int(rng() % (kSide - w)), y0 = int(rng() % (kSide - h));
        const std::uint8_t fill = std::uint8_t(64 + rng() % 120), outline = 1, shade = std::uint8_t(fill + 1);
        const bool circle = rng() % 2;
        const int cx = x0 + w / 2, cy = y0 + h / 2, r = std::min(w, h) / 2;
        for (int y = y0; y < y0 + h; ++y) {
            std::uint8_t* row = p.data() + std::size_t(y) * kSide;
            for (int x = x0; x < x0 + w; ++x) {
                bool inside = true, edge;
                if (circle) {
                    const int d = (x - cx) * (x - cx) + (y - cy) * (y - cy);
                    inside = d <= r * r;
                    edge = inside && d > (r - 1) * (r - 1);
                } else {
                    edge = x == x0 || y == y0 || x == x0 + w - 1 || y == y0 + h - 1;
                }
                if (!inside) continue;
                if (edge)
                    row[x] = outline;
                else if (x - x0 > (w * 2) / 3)  // shaded side: ordered dither
                    row[x] = ((x ^ y) & 1) ? shade : fill;
                else
                    row[x] = fill;
            }
        }
    }
    // Sparse noise (stars, grass tufts).
    for (int i = 0; i < 60000; ++i) p[rng() % p.size()] = std::uint8_t(200 + rng() % 8);
    return p;
}

const Plane& plane() {
    static const Plane p = pixelArt(0);
    return p;
}

void BM_KeloCompress(benchmark::State& state) {
    kelo::CKeloCompList list;
    std::vector<std::uint8_t> block;
    for (auto _ : state) {
        list.compressToMemory(plane().data(), plane().size(), block);
        benchmark::DoNotOptimize(block.data());
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(plane().size()));
    state.counters["packed_bytes"] = double(block.size());
    state.counters["runs"] = double(list.count());
}
BENCHMARK(BM_KeloCompress)->Unit(benchmark::kMillisecond);

void BM_KeloDecompress(benchmark::State& state) {
    std::vector<std::uint8_t> block;
    kelo::compressPlane(plane().data(), plane().size(), block);
    Plane out(plane().size());
    for (auto _ : state) {
        kelo::decompressPlaneInto(block.data(), block.size(), out.data(), out.size());
        benchmark::DoNotOptimize(out.data());
    }
    if (out != plane()) state.SkipWithError("round trip differs");
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(plane().size()));
}
BENCHMARK(BM_KeloDecompress)->Unit(benchmark::kMillisecond);

void BM_ZlibCompress2Level1(benchmark::State& state) {
    std::vector<Bytef> out(compressBound(uLong(plane().size())));
    uLongf len = 0;
    for (auto _ : state) {
        len = uLongf(out.size());
        compress2(out.data(), &len, plane().data(), uLong(plane().size()), 1);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(plane().size()));
    state.counters["packed_bytes"] = double(len);
}
BENCHMARK(BM_ZlibCompress2Level1)->Unit(benchmark::kMillisecond);

void BM_ZlibUncompress(benchmark::State& state) {
    std::vector<Bytef> packed(compressBound(uLong(plane().size())));
    uLongf len = uLongf(packed.size());
    compress2(packed.data(), &len, plane().data(), uLong(plane().size()), 1);
    Plane out(plane().size());
    for (auto _ : state) {
        uLongf outLen = uLongf(out.size());
        uncompress(out.data(), &outLen, packed.data(), len);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(plane().size()));
}
BENCHMARK(BM_ZlibUncompress)->Unit(benchmark::kMillisecond);

// A 4000 × 4000 document of 16 layers, each its own variant of the content.
kelo::CKelodrawDoc& sixteenLayers() {
    static kelo::CKelodrawDoc doc;
    if (doc.layerCount == 0) {
        doc.width = kSide;
        doc.height = kSide;
        for (int l = 0; l < 16; ++l) {
            auto layer = doc.CreateLayer();
            layer->plane = pixelArt(l);
            doc.layers[l] = std::move(layer);
        }
        doc.layerCount = 16;
    }
    return doc;
}

std::string benchFile() { return "/tmp/kel_compression_bench_" + std::to_string(getpid()) + ".kel"; }

void BM_NativeWrite16Layers(benchmark::State& state) {
    kelo::CKelodrawDoc& doc = sixteenLayers();
    kelo::SilentReporter quiet;
    const std::string path = benchFile();
    for (auto _ : state)
        if (!kelo::writeNativeFile(doc, path, true, quiet)) state.SkipWithError("write failed");
    state.SetBytesProcessed(std::int64_t(state.iterations()) * 16 * std::int64_t(doc.planeSize()));
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (f) {
        std::fseek(f, 0, SEEK_END);
        state.counters["file_bytes"] = double(std::ftell(f));
        std::fclose(f);
    }
}
BENCHMARK(BM_NativeWrite16Layers)->Unit(benchmark::kMillisecond);

void BM_NativeRead16Layers(benchmark::State& state) {
    kelo::SilentReporter quiet;
    const std::string path = benchFile();
    kelo::writeNativeFile(sixteenLayers(), path, true, quiet);
    for (auto _ : state) {
        kelo::OpenResult result;
        if (!kelo::readNativeFile(path, result, quiet)) state.SkipWithError("read failed");
        benchmark::DoNotOptimize(result.documents.data());
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * 16 * std::int64_t(sixteenLayers().planeSize()));
    std::remove(path.c_str());
}
BENCHMARK(BM_NativeRead16Layers)->Unit(benchmark::kMillisecond);

} // namespace
