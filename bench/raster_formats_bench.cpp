// Opening and saving a 4000 × 4000 indexed picture as PNG and as BMP, next
// to what the same work costs elsewhere: ImageMagick's convert loading and
// saving the same files (as it chooses, and asked for a palette PNG), libpng
// with its default settings, and copying the
// BMP file. The files go to the folder in KELO_BENCH_DIR (default /tmp).
//
// The goals: PNG saving at least as fast as convert with files no larger,
// BMP reading and writing within twice the time of copying the file. The
// editor's saves sync the file to disk before it replaces the old one (the
// copy and convert do not); BM_*Encode shows the work without the disk.
#include "kelo/base/Reporter.h"
#include "kelo/document/formats/BmpFile.h"
#include "kelo/document/formats/PngFile.h"

#include <benchmark/benchmark.h>
#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

namespace {

constexpr int kSide = 4000;

std::string benchFile(const char* name) {
    const char* dir = std::getenv("KELO_BENCH_DIR");
    return std::string(dir && *dir ? dir : "/tmp") + "/kelo_raster_bench_" + name;
}

// A drawn picture: flat areas, outlined shapes, gradients in bands of
// palette entries and some dithered noise — what pixel art at this size holds.
struct Picture {
    kelo::Palette palette{};
    kelo::Plane pixels;
    Picture() {
        std::mt19937 random(12);
        for (int i = 0; i < 256; ++i)
            palette[i] = kelo::rgb(std::uint8_t(random()), std::uint8_t(random()), std::uint8_t(random()));
        pixels.assign(std::size_t(kSide) * kSide, 3);
        for (int shape = 0; shape < 3000; ++shape) {
            const int w = 8 + int(random() % 300), h = 8 + int(random() % 300);
            const int x0 = int(random() % (kSide - w)), y0 = int(random() % (kSide - h));
            const std::uint8_t fill = std::uint8_t(random()), edge = std::uint8_t(random());
            const int kind = int(random() % 4);
            for (int y = y0; y < y0 + h; ++y)
                for (int x = x0; x < x0 + w; ++x) {
                    std::uint8_t v = fill;
                    if (kind == 1) v = std::uint8_t(fill + (x - x0) * 16 / w);      // a gradient band
                    if (kind == 2 && ((x ^ y) & 1)) v = std::uint8_t(fill + 1);     // a dither
                    if (kind == 3 && random() % 7 == 0) v = std::uint8_t(random()); // noise
                    if (x == x0 || y == y0 || x == x0 + w - 1 || y == y0 + h - 1) v = edge;
                    pixels[std::size_t(y) * kSide + std::size_t(x)] = v;
                }
        }
    }
};

const Picture& picture() {
    static const Picture p;
    return p;
}

std::uintmax_t fileSize(const std::string& path) {
    std::error_code e;
    return std::filesystem::file_size(path, e);
}

const std::string& convertProgram() {
    static const std::string program = std::filesystem::exists("/usr/bin/convert") ? "/usr/bin/convert" : "convert";
    return program;
}

bool haveConvert() { return std::system((convertProgram() + " -version >/dev/null 2>&1").c_str()) == 0; }

// The source files every benchmark reads.
void writeSources() {
    static const bool written = [] {
        kelo::SilentReporter quiet;
        const Picture& p = picture();
        return kelo::writeBmpFile(benchFile("in.bmp"), p.pixels.data(), kSide, kSide, p.palette, 8, quiet) &&
               kelo::writePngFile(benchFile("in.png"), p.pixels.data(), kSide, kSide, p.palette, {}, quiet);
    }();
    (void)written;
}

// The two formats as the benchmarks use them.
bool readPng(const std::string& path, kelo::IndexedImage& image, kelo::Reporter& reporter) {
    return kelo::readPngFile(path, image, reporter);
}
bool writePng(const std::string& path, const kelo::Plane& pixels, const kelo::Palette& palette, kelo::Reporter& reporter) {
    return kelo::writePngFile(path, pixels.data(), kSide, kSide, palette, {}, reporter);
}
bool readBmp(const std::string& path, kelo::IndexedImage& image, kelo::Reporter& reporter) {
    return kelo::readBmpFile(path, image, reporter);
}
bool writeBmp(const std::string& path, const kelo::Plane& pixels, const kelo::Palette& palette, kelo::Reporter& reporter) {
    return kelo::writeBmpFile(path, pixels.data(), kSide, kSide, palette, 8, reporter);
}
using Reader = bool (*)(const std::string&, kelo::IndexedImage&, kelo::Reporter&);
using Writer = bool (*)(const std::string&, const kelo::Plane&, const kelo::Palette&, kelo::Reporter&);

void save(benchmark::State& state, Writer write, const char* out) {
    writeSources();
    kelo::SilentReporter quiet;
    for (auto _ : state) write(benchFile(out), picture().pixels, picture().palette, quiet);
    state.counters["bytes"] = double(fileSize(benchFile(out)));
}

void load(benchmark::State& state, Reader read, const char* in) {
    writeSources();
    kelo::SilentReporter quiet;
    for (auto _ : state) {
        kelo::IndexedImage image;
        read(benchFile(in), image, quiet);
        benchmark::DoNotOptimize(image.pixels.data());
    }
}

void loadSave(benchmark::State& state, Reader read, Writer write, const char* in, const char* out) {
    writeSources();
    kelo::SilentReporter quiet;
    for (auto _ : state) {
        kelo::IndexedImage image;
        read(benchFile(in), image, quiet);
        write(benchFile(out), image.pixels, image.palette, quiet);
    }
    state.counters["bytes"] = double(fileSize(benchFile(out)));
}

// convert reading `in` and writing `out` (with the options before it).
void convertLoadSave(benchmark::State& state, const char* in, const std::string& options, const char* out) {
    writeSources();
    if (!haveConvert()) return state.SkipWithError("ImageMagick's convert is not installed");
    const std::string command = convertProgram() + " " + benchFile(in) + " " + options + benchFile(out);
    for (auto _ : state)
        if (std::system(command.c_str()) != 0) state.SkipWithError("convert failed");
    state.counters["bytes"] = double(fileSize(benchFile(out)));
}

void BM_PngSave(benchmark::State& state) { save(state, writePng, "out.png"); }
void BM_PngLoad(benchmark::State& state) { load(state, readPng, "in.png"); }
void BM_PngLoadSave(benchmark::State& state) { loadSave(state, readPng, writePng, "in.png", "out.png"); }
void BM_ConvertPngLoadSave(benchmark::State& state) { convertLoadSave(state, "in.png", "", "convert.png"); }
// The same asked for a palette PNG (convert chooses truecolour for some palettes).
void BM_ConvertPng8LoadSave(benchmark::State& state) { convertLoadSave(state, "in.png", "PNG8:", "convert8.png"); }
void BM_BmpSave(benchmark::State& state) { save(state, writeBmp, "out.bmp"); }
void BM_BmpLoad(benchmark::State& state) { load(state, readBmp, "in.bmp"); }
void BM_BmpLoadSave(benchmark::State& state) { loadSave(state, readBmp, writeBmp, "in.bmp", "out.bmp"); }
void BM_ConvertBmpLoadSave(benchmark::State& state) {
    convertLoadSave(state, "in.bmp", "-compress None BMP3:", "convert.bmp");
}

void BM_PngEncode(benchmark::State& state) {
    kelo::SilentReporter quiet;
    const Picture& p = picture();
    kelo::Bytes out;
    for (auto _ : state) kelo::encodePng(p.pixels.data(), kSide, kSide, p.palette, {}, out, "bench", quiet);
    state.counters["bytes"] = double(out.size());
}

void BM_BmpEncode(benchmark::State& state) {
    const Picture& p = picture();
    kelo::Bytes out;
    for (auto _ : state) kelo::encodeBmp(p.pixels.data(), kSide, kSide, p.palette, 8, out);
}

// libpng as it comes: palette PNG, no settings changed, straight to the file.
void BM_LibpngDefaultSave(benchmark::State& state) {
    const Picture& p = picture();
    png_color plte[256];
    for (int i = 0; i < 256; ++i) plte[i] = png_color{p.palette[i].red, p.palette[i].green, p.palette[i].blue};
    std::vector<png_bytep> rows;
    for (int y = 0; y < kSide; ++y) rows.push_back(const_cast<png_bytep>(p.pixels.data()) + std::size_t(y) * kSide);
    for (auto _ : state) {
        std::FILE* f = std::fopen(benchFile("libpng.png").c_str(), "wb");
        png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
        png_infop info = png_create_info_struct(png);
        if (setjmp(png_jmpbuf(png))) state.SkipWithError("libpng failed");
        png_init_io(png, f);
        png_set_IHDR(png, info, kSide, kSide, 8, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                     PNG_FILTER_TYPE_DEFAULT);
        png_set_PLTE(png, info, plte, 256);
        png_write_info(png, info);
        png_write_image(png, rows.data());
        png_write_end(png, info);
        png_destroy_write_struct(&png, &info);
        std::fclose(f);
    }
    state.counters["bytes"] = double(fileSize(benchFile("libpng.png")));
}

void BM_CopyBmpFile(benchmark::State& state) {
    writeSources();
    for (auto _ : state)
        std::filesystem::copy_file(benchFile("in.bmp"), benchFile("copy.bmp"),
                                   std::filesystem::copy_options::overwrite_existing);
}

BENCHMARK(BM_PngSave)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_PngEncode)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_LibpngDefaultSave)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_PngLoad)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_PngLoadSave)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ConvertPngLoadSave)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ConvertPng8LoadSave)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_BmpSave)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_BmpEncode)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_BmpLoad)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_BmpLoadSave)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_CopyBmpFile)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_ConvertBmpLoadSave)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
