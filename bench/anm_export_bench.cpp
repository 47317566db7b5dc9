// Exporting an animation of 100 frames of 320 × 240 (cut from one
// 3200 × 2400 sheet of a 256-colour image): as a lossless AVI through the
// AVI writer (FFV1, PNG and uncompressed frames) and as an animated GIF,
// against their peers in the same run: Debian's ffmpeg encoding the same
// frames from PNG files into an FFV1 AVI, and ImageMagick's convert
// building the GIF from them. The peers' times are whole processes (start,
// reading the PNG files, encoding, writing); ours start from the frames in
// memory and end with the file in place.
#include "kelo/animation/export/AnimatedGifExport.h"
#include "kelo/animation/export/AviExport.h"
#include "kelo/animation/frames/OpenImageWindows.h"
#include "kelo/animation/video/AviWriter.h"
#include "kelo/base/Reporter.h"
#include "kelo/document/KelodrawDoc.h"
#include "kelo/document/formats/PngFile.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace {

using namespace kelo;

constexpr int kFrames = 100, kWidth = 320, kHeight = 240, kColumns = 10;

// One image window holding the sheet.
class SheetWindow : public OpenImageWindows {
public:
    SheetWindow() {
        Palette palette{};
        for (int i = 0; i < 256; ++i)
            palette[std::size_t(i)] = rgb(std::uint8_t(i * 7), std::uint8_t(255 - i), std::uint8_t((i * 13) & 255));
        doc.initialise(kWidth * kColumns, kHeight * (kFrames / kColumns), palette, 1);
        // Pixel-art-like frames: flat ground and sky, a ball that moves and
        // grows, striped and checked blocks, a little noise.
        std::uint32_t seed = 12345;
        for (int f = 0; f < kFrames; ++f) {
            const int ox = (f % kColumns) * kWidth, oy = (f / kColumns) * kHeight;
            const double bx = 40 + 2.4 * f, by = 120 + 60 * std::sin(f * 0.2), r = 20 + f % 30;
            for (int y = 0; y < kHeight; ++y)
                for (int x = 0; x < kWidth; ++x) {
                    std::uint8_t v = y > 180 ? 40 + (x / 16 + f) % 4 : 200 + y / 40;
                    if ((x - bx) * (x - bx) + (y - by) * (y - by) < r * r) v = 90 + (x + y) % 3;
                    if (x > 250 && x < 300 && y > 30 && y < 90) v = ((x / 4 + y / 4 + f) & 1) ? 15 : 16;
                    seed = seed * 1103515245u + 12345u;
                    if ((seed >> 24) < 3) v = std::uint8_t(seed >> 16);
                    doc.layer(0).plane[std::size_t(oy + y) * std::size_t(doc.width) + std::size_t(ox + x)] = v;
                }
        }
        for (int f = 0; f < kFrames; ++f) {
            AnmFrame frame;
            frame.window = 1;
            frame.srcX = (f % kColumns) * kWidth;
            frame.srcY = (f / kColumns) * kHeight;
            frame.width = kWidth;
            frame.height = kHeight;
            frame.delay = 100;
            pattern.insertFrame(f, frame);
        }
    }
    std::vector<ImageWindowId> windows() const override { return {1}; }
    CKelodrawDoc* document(ImageWindowId id) const override { return id == 1 ? &doc : nullptr; }
    std::string title(ImageWindowId id) const override { return id == 1 ? "sheet" : ""; }
    bool openFile(const std::string&) override { return false; }

    mutable CKelodrawDoc doc;
    AnmPattern pattern;
};

struct Fixture {
    SheetWindow sheet;
    std::string dir;
    Fixture() {
        char pattern[] = "/tmp/kelo-anm-bench-XXXXXX";
        dir = ::mkdtemp(pattern);
        // The peers' input: one palette PNG per frame.
        SilentReporter reporter;
        std::vector<std::uint8_t> pixels(std::size_t(kWidth) * kHeight);
        for (int f = 0; f < kFrames; ++f) {
            const AnmFrame& fr = sheet.pattern.frames[std::size_t(f)];
            for (int y = 0; y < kHeight; ++y)
                std::copy_n(sheet.doc.layer(0).plane.data() + std::size_t(fr.srcY + y) * sheet.doc.width + fr.srcX,
                            kWidth, pixels.data() + std::size_t(y) * kWidth);
            char name[32];
            std::snprintf(name, sizeof name, "/frame%03d.png", f);
            writePngFile(dir + name, pixels.data(), kWidth, kHeight, sheet.doc.palette, PngWriteSettings{}, reporter);
        }
    }
    ~Fixture() { std::filesystem::remove_all(dir); }
};

Fixture& fixture() {
    static Fixture f;
    return f;
}

void exportAvi(benchmark::State& state, int colourType, const char* encoder) {
    Fixture& f = fixture();
    AviExportSettings s;
    s.m_nColorType = colourType;
    s.m_nFPS = 10;
    SilentReporter reporter;
    const std::string path = f.dir + "/ours.avi";
    for (auto _ : state) {
        const AviFormat format = aviFormat(f.sheet.pattern, s, &f.sheet.doc);
        auto writer = openAviWriter(path, format, encoder, reporter);
        if (!writer || writeAviSamples(f.sheet.pattern, f.sheet, s, format, &f.sheet.doc, *writer) !=
                           ExportResult::Written)
            state.SkipWithError("export failed");
    }
    state.counters["MB"] = double(std::filesystem::file_size(path)) / 1e6;
}

void BM_AviFfv1(benchmark::State& state) { exportAvi(state, kAvi24Bit, "ffv1"); }
void BM_AviPng8Bit(benchmark::State& state) { exportAvi(state, kAvi8Bit, "png"); }
void BM_AviUncompressed8Bit(benchmark::State& state) { exportAvi(state, kAvi8Bit, ""); }
void BM_AviUncompressed24Bit(benchmark::State& state) { exportAvi(state, kAvi24Bit, ""); }

void BM_AnimatedGif(benchmark::State& state) {
    Fixture& f = fixture();
    SilentReporter reporter;
    const std::string path = f.dir + "/ours.gif";
    for (auto _ : state)
        if (exportAnimatedGif(path, f.sheet.pattern, f.sheet, &f.sheet.doc, GifExportSettings{}, reporter) !=
            ExportResult::Written)
            state.SkipWithError("export failed");
    state.counters["MB"] = double(std::filesystem::file_size(path)) / 1e6;
}

void runPeer(benchmark::State& state, const std::string& command, const std::string& out) {
    for (auto _ : state)
        if (std::system(command.c_str()) != 0) state.SkipWithError(("failed: " + command).c_str());
    if (std::filesystem::exists(out)) state.counters["MB"] = double(std::filesystem::file_size(out)) / 1e6;
}

void BM_PeerFfmpegFfv1FromPng(benchmark::State& state) {
    Fixture& f = fixture();
    runPeer(state,
            "ffmpeg -v error -y -framerate 10 -i " + f.dir + "/frame%03d.png -c:v ffv1 -pix_fmt bgr0 " + f.dir +
                "/peer.avi",
            f.dir + "/peer.avi");
}

void BM_PeerConvertGifFromPng(benchmark::State& state) {
    Fixture& f = fixture();
    const char* convert = std::filesystem::exists("/usr/bin/convert-im6.q16") ? "/usr/bin/convert-im6.q16" : "convert";
    runPeer(state, std::string(convert) + " -delay 10 -loop 0 " + f.dir + "/frame*.png " + f.dir + "/peer.gif",
            f.dir + "/peer.gif");
}

BENCHMARK(BM_AviFfv1)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_PeerFfmpegFfv1FromPng)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_AviPng8Bit)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_AviUncompressed8Bit)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_AviUncompressed24Bit)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_AnimatedGif)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_PeerConvertGifFromPng)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
