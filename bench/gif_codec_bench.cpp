// GIF decoding and encoding of 2000 × 2000 images, the editor's codec
// against giflib's line interface (DGifGetLine / EGifPutLine), on the same
// bytes. Throughput is counted in pixels (one byte each).
#include "kelo/animation/gif/GifImage.h"
#include "kelo/base/Reporter.h"

#include <benchmark/benchmark.h>
#include <gif_lib.h>

#include <cstring>
#include <random>
#include <stdexcept>

namespace {

constexpr int kSide = 2000;

enum Kind { FlatArt32 = 0, Dither16 = 1, Noise256 = 2 };

kelo::CGifImage makeImage(Kind kind) {
    kelo::CGifImage gif;
    gif.colourResolution = 8;
    std::mt19937 rng(1234);
    for (int i = 0; i < 256; ++i)
        gif.globalTable.push_back(kelo::rgb(std::uint8_t(rng()), std::uint8_t(rng()), std::uint8_t(rng())));
    kelo::CGifFrame& f = gif.addFrame();
    f.right = kSide;
    f.bottom = kSide;
    f.pixels.resize(std::size_t(kSide) * kSide);
    auto px = [&](int x, int y) -> std::uint8_t& { return f.pixels[std::size_t(y) * kSide + x]; };
    if (kind == FlatArt32) {
        // Flat shapes: a sky of bands, then rectangles and discs in 32 colours.
        for (int y = 0; y < kSide; ++y)
            for (int x = 0; x < kSide; ++x) px(x, y) = std::uint8_t(y / 125);
        for (int s = 0; s < 400; ++s) {
            const int cx = int(rng() % kSide), cy = int(rng() % kSide), r = 10 + int(rng() % 90);
            const std::uint8_t c = std::uint8_t(rng() % 32);
            const bool disc = rng() & 1;
            for (int y = std::max(0, cy - r); y < std::min(kSide, cy + r); ++y)
                for (int x = std::max(0, cx - r); x < std::min(kSide, cx + r); ++x)
                    if (!disc || (x - cx) * (x - cx) + (y - cy) * (y - cy) < r * r) px(x, y) = c;
        }
    } else if (kind == Dither16) {
        static const int bayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
        for (int y = 0; y < kSide; ++y)
            for (int x = 0; x < kSide; ++x) {
                const int level = (x * 15 * 16 / kSide + y * 7 / kSide * 3) % 256;  // smooth ramp
                const int base = level / 16, frac = level % 16;
                px(x, y) = std::uint8_t(std::min(15, base + (frac > bayer[y & 3][x & 3] ? 1 : 0)));
            }
        gif.globalTable.resize(16);
        gif.colourResolution = 4;
    } else {
        for (auto& v : f.pixels) v = std::uint8_t(rng());
    }
    return gif;
}

std::vector<std::uint8_t> encodedBytes(Kind kind) {
    std::vector<std::uint8_t> out;
    kelo::SilentReporter quiet;
    if (!makeImage(kind).WriteMemory(out, "bench", quiet)) throw std::runtime_error("write");
    return out;
}

struct MemoryIn {
    const std::vector<std::uint8_t>* bytes;
    std::size_t at = 0;
};

int readFromMemory(GifFileType* gif, GifByteType* buf, int n) {
    auto* in = static_cast<MemoryIn*>(gif->UserData);
    const std::size_t k = std::min<std::size_t>(std::size_t(n), in->bytes->size() - in->at);
    std::memcpy(buf, in->bytes->data() + in->at, k);
    in->at += k;
    return int(k);
}

int writeToMemory(GifFileType* gif, const GifByteType* buf, int n) {
    static_cast<std::vector<std::uint8_t>*>(gif->UserData)->insert(
        static_cast<std::vector<std::uint8_t>*>(gif->UserData)->end(), buf, buf + n);
    return n;
}

const char* kNames[] = {"flat_art_32", "ordered_dither_16", "noise_256"};

void DecodeKelo(benchmark::State& state) {
    const auto bytes = encodedBytes(Kind(state.range(0)));
    kelo::SilentReporter quiet;
    for (auto _ : state) {
        kelo::CGifImage gif;
        if (!gif.ReadMemory(bytes.data(), bytes.size(), "bench", quiet)) state.SkipWithError("read");
        benchmark::DoNotOptimize(gif.frames[0]->pixels.data());
    }
    state.SetBytesProcessed(state.iterations() * std::int64_t(kSide) * kSide);
    state.SetLabel(kNames[state.range(0)]);
}

void DecodeGiflib(benchmark::State& state) {
    const auto bytes = encodedBytes(Kind(state.range(0)));
    std::vector<GifPixelType> pixels(std::size_t(kSide) * kSide);
    for (auto _ : state) {
        MemoryIn in{&bytes};
        int error = 0;
        GifFileType* gif = DGifOpen(&in, readFromMemory, &error);
        GifRecordType type;
        while (DGifGetRecordType(gif, &type) == GIF_OK && type != TERMINATE_RECORD_TYPE) {
            if (type == IMAGE_DESC_RECORD_TYPE) {
                DGifGetImageDesc(gif);
                for (int y = 0; y < gif->Image.Height; ++y)
                    DGifGetLine(gif, pixels.data() + std::size_t(y) * kSide, gif->Image.Width);
            } else if (type == EXTENSION_RECORD_TYPE) {
                int code;
                GifByteType* ext;
                DGifGetExtension(gif, &code, &ext);
                while (ext) DGifGetExtensionNext(gif, &ext);
            }
        }
        DGifCloseFile(gif, &error);
        benchmark::DoNotOptimize(pixels.data());
    }
    state.SetBytesProcessed(state.iterations() * std::int64_t(kSide) * kSide);
    state.SetLabel(kNames[state.range(0)]);
}

void EncodeKelo(benchmark::State& state) {
    const kelo::CGifImage gif = makeImage(Kind(state.range(0)));
    kelo::SilentReporter quiet;
    std::vector<std::uint8_t> out;
    for (auto _ : state) {
        if (!gif.WriteMemory(out, "bench", quiet)) state.SkipWithError("write");
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(state.iterations() * std::int64_t(kSide) * kSide);
    state.counters["file_bytes"] = double(out.size());
    state.SetLabel(kNames[state.range(0)]);
}

void EncodeGiflib(benchmark::State& state) {
    const kelo::CGifImage gif = makeImage(Kind(state.range(0)));
    std::vector<GifColorType> colours;
    for (const auto& e : gif.globalTable) colours.push_back(GifColorType{e.red, e.green, e.blue});
    std::vector<std::uint8_t> out;
    std::vector<GifPixelType> line(kSide);
    const auto& pixels = gif.frames[0]->pixels;
    for (auto _ : state) {
        out.clear();
        int error = 0;
        GifFileType* g = EGifOpen(&out, writeToMemory, &error);
        ColorMapObject* map = GifMakeMapObject(int(colours.size()), colours.data());
        EGifPutScreenDesc(g, kSide, kSide, gif.colourResolution, 0, map);
        EGifPutImageDesc(g, 0, 0, kSide, kSide, false, nullptr);
        for (int y = 0; y < kSide; ++y) {
            std::memcpy(line.data(), pixels.data() + std::size_t(y) * kSide, kSide);
            EGifPutLine(g, line.data(), kSide);
        }
        EGifCloseFile(g, &error);
        GifFreeMapObject(map);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(state.iterations() * std::int64_t(kSide) * kSide);
    state.counters["file_bytes"] = double(out.size());
    state.SetLabel(kNames[state.range(0)]);
}

} // namespace

BENCHMARK(DecodeKelo)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
BENCHMARK(DecodeGiflib)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
BENCHMARK(EncodeKelo)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
BENCHMARK(EncodeGiflib)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
