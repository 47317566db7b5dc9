// GIF decoding and encoding of 2000 × 2000 images, the editor's codec
// against giflib's line interface (DGifGetLine / EGifPutLine), on the same
// bytes, and the encoding of many small frames and of one frame at each size
// from 16 × 16 to 2000 × 2000 against giflib. Throughput is counted in pixels
// (one byte each).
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

// `frames` frames of side × side pixels (the art's shapes scale with the side).
kelo::CGifImage makeImage(Kind kind, int side = kSide, int frames = 1) {
    kelo::CGifImage gif;
    gif.colourResolution = 8;
    std::mt19937 rng(1234);
    for (int i = 0; i < 256; ++i)
        gif.globalTable.push_back(kelo::rgb(std::uint8_t(rng()), std::uint8_t(rng()), std::uint8_t(rng())));
    if (kind == Dither16) {
        gif.globalTable.resize(16);
        gif.colourResolution = 4;
    }
    for (int k = 0; k < frames; ++k) {
        kelo::CGifFrame& f = gif.addFrame();
        f.right = side;
        f.bottom = side;
        f.pixels.resize(std::size_t(side) * side);
        auto px = [&](int x, int y) -> std::uint8_t& { return f.pixels[std::size_t(y) * side + x]; };
        if (kind == FlatArt32) {
            // Flat shapes: a sky of bands, then rectangles and discs in 32 colours.
            for (int y = 0; y < side; ++y)
                for (int x = 0; x < side; ++x) px(x, y) = std::uint8_t(y * 16 / side);
            for (int s = 0; s < 400; ++s) {
                const int cx = int(rng() % side), cy = int(rng() % side);
                const int r = std::max(1, (10 + int(rng() % 90)) * side / kSide);
                const std::uint8_t c = std::uint8_t(rng() % 32);
                const bool disc = rng() & 1;
                for (int y = std::max(0, cy - r); y < std::min(side, cy + r); ++y)
                    for (int x = std::max(0, cx - r); x < std::min(side, cx + r); ++x)
                        if (!disc || (x - cx) * (x - cx) + (y - cy) * (y - cy) < r * r) px(x, y) = c;
            }
        } else if (kind == Dither16) {
            static const int bayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
            for (int y = 0; y < side; ++y)
                for (int x = 0; x < side; ++x) {
                    const int level = (x * 15 * 16 / side + y * 7 / side * 3) % 256;  // smooth ramp
                    const int base = level / 16, frac = level % 16;
                    px(x, y) = std::uint8_t(std::min(15, base + (frac > bayer[y & 3][x & 3] ? 1 : 0)));
                }
        } else {
            for (auto& v : f.pixels) v = std::uint8_t(rng());
        }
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

// Arguments: kind, side, frames.
kelo::CGifImage benchImage(const benchmark::State& state) {
    return makeImage(Kind(state.range(0)), int(state.range(1)), int(state.range(2)));
}

void countPixels(benchmark::State& state, const kelo::CGifImage& gif, std::size_t fileBytes) {
    std::int64_t pixels = 0;
    for (const auto& f : gif.frames) pixels += std::int64_t(f->width()) * f->height();
    state.SetBytesProcessed(state.iterations() * pixels);
    state.counters["file_bytes"] = double(fileBytes);
    state.SetLabel(kNames[state.range(0)]);
}

void EncodeKelo(benchmark::State& state) {
    const kelo::CGifImage gif = benchImage(state);
    kelo::SilentReporter quiet;
    std::vector<std::uint8_t> out;
    for (auto _ : state) {
        if (!gif.WriteMemory(out, "bench", quiet)) state.SkipWithError("write");
        benchmark::DoNotOptimize(out.data());
    }
    countPixels(state, gif, out.size());
}

void EncodeGiflib(benchmark::State& state) {
    const kelo::CGifImage gif = benchImage(state);
    std::vector<GifColorType> colours;
    for (const auto& e : gif.globalTable) colours.push_back(GifColorType{e.red, e.green, e.blue});
    std::vector<std::uint8_t> out;
    const int side = gif.frames[0]->width();
    std::vector<GifPixelType> line(static_cast<std::size_t>(side));
    for (auto _ : state) {
        out.clear();
        int error = 0;
        GifFileType* g = EGifOpen(&out, writeToMemory, &error);
        ColorMapObject* map = GifMakeMapObject(int(colours.size()), colours.data());
        EGifPutScreenDesc(g, side, side, gif.colourResolution, 0, map);
        for (const auto& f : gif.frames) {
            EGifPutImageDesc(g, 0, 0, side, side, false, nullptr);
            for (int y = 0; y < side; ++y) {
                std::memcpy(line.data(), f->pixels.data() + std::size_t(y) * side, std::size_t(side));
                EGifPutLine(g, line.data(), side);
            }
        }
        EGifCloseFile(g, &error);
        GifFreeMapObject(map);
        benchmark::DoNotOptimize(out.data());
    }
    countPixels(state, gif, out.size());
}

// One 2000 × 2000 frame of each kind.
void largeArgs(benchmark::internal::Benchmark* b) {
    for (int kind : {FlatArt32, Dither16, Noise256}) b->Args({kind, kSide, 1});
}

// Many small frames, and single frames of every size.
void frameArgs(benchmark::internal::Benchmark* b) {
    for (int kind : {FlatArt32, Noise256}) {
        b->Args({kind, 16, 100});
        for (int side : {16, 64, 128, 255, 256, 1000}) b->Args({kind, side, 1});
    }
}

} // namespace

BENCHMARK(DecodeKelo)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
BENCHMARK(DecodeGiflib)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
BENCHMARK(EncodeKelo)->Apply(largeArgs)->Unit(benchmark::kMillisecond);
BENCHMARK(EncodeGiflib)->Apply(largeArgs)->Unit(benchmark::kMillisecond);
BENCHMARK(EncodeKelo)->Name("EncodeFramesKelo")->Apply(frameArgs)->Unit(benchmark::kMicrosecond);
BENCHMARK(EncodeGiflib)->Name("EncodeFramesGiflib")->Apply(frameArgs)->Unit(benchmark::kMicrosecond);
