// AVI files written through FFmpeg's libraries, read back with Debian's
// ffprobe and ffmpeg: stream format, frame count and rate, the samples'
// positions and key flags, and the decoded pictures of lossless streams.
#include "animation/AnmTestWindows.h"
#include "animation/AviProbe.h"
#include "base/FileFaults.h"
#include "document/FileTestSupport.h"

#include "kelo/animation/export/AviExport.h"
#include "kelo/animation/export/ExportMessages.h"
#include "kelo/animation/video/AviWriter.h"
#include "kelo/base/Reporter.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <sstream>

using namespace kelo;

namespace {

using test::packets;
using test::probe;
using test::run;

// Every coded picture, decoded to R, G, B bytes.
std::string decoded(const std::string& path) {
    return run("ffmpeg -v error -i '" + path + "' -fps_mode passthrough -f rawvideo -pix_fmt rgb24 -");
}

struct Capture : AviSampleWriter {
    std::vector<std::string> pictures;  // R, G, B bytes as a decoder gives them back
    int bits = 24;
    Palette palette{};
    bool writeSample(const AviPicture& p, std::int64_t) override {
        std::string rgb;
        for (int i = 0; i < p.width * p.height; ++i) {
            std::uint8_t r, g, b;
            if (p.indices) {
                const PaletteEntry& e = palette[p.indices[i]];
                r = e.red, g = e.green, b = e.blue;
            } else {
                const std::uint32_t c = p.colours[i];
                r = std::uint8_t(c >> 16), g = std::uint8_t(c >> 8), b = std::uint8_t(c);
                if (bits == 16) {  // five bits kept, widened again by repeating the top bits
                    const auto widen = [](std::uint8_t v) { return std::uint8_t((v & 0xF8) | (v >> 5)); };
                    r = widen(r), g = widen(g), b = widen(b);
                }
            }
            rgb += char(r);
            rgb += char(g);
            rgb += char(b);
        }
        pictures.push_back(rgb);
        return true;
    }
    bool finish(std::int64_t) override { return true; }
};

// Three frames of a 40 × 10 sheet on a 13 × 12 canvas, one colour-keyed.
struct Rig {
    test::TestWindows windows;
    ImageWindowId sheet = windows.open("sheet", 40, 10);
    AnmPattern pattern;
    kelo::testing::TempDir dir;
    RecordingReporter reporter;

    Rig() {
        const int delays[] = {30, 250, 100};
        for (int i = 0; i < 3; ++i) {
            // The last one reaches column 13: rows of 13 pixels need padding to 4 bytes.
            AnmFrame f = test::sheetFrame(sheet, 10 * i, delays[i], i == 2 ? 3 : i, i);
            f.colourKeyEnabled = i == 2;
            f.colourKey = 25;
            pattern.insertFrame(i, f);
        }
    }

    ExportResult write(const std::string& path, const AviExportSettings& s, const std::string& encoder) {
        const AviFormat format = aviFormat(pattern, s, windows.document(sheet));
        auto writer = openAviWriter(path, format, encoder, reporter);
        if (!writer) return ExportResult::Failed;
        return writeAviSamples(pattern, windows, s, format, windows.document(sheet), *writer);
    }
    std::vector<std::string> expected(const AviExportSettings& s) {
        Capture c;
        const AviFormat format = aviFormat(pattern, s, windows.document(sheet));
        c.bits = format.bitsPerPixel;
        c.palette = format.palette;
        writeAviSamples(pattern, windows, s, format, windows.document(sheet), c);
        return c.pictures;
    }
};

TEST(AviFile, UncompressedAndLosslessStreamsReadBackSampleBySample) {
    struct Case {
        std::string encoder;
        int colourType;
        const char* codec;
        const char* pixels;  // the stream's pixel format
    } cases[] = {
        {"", kAvi8Bit, "rawvideo", "pal8"},   {"", kAvi16Bit, "rawvideo", "rgb555le"},
        {"", kAvi24Bit, "rawvideo", "bgr24"}, {"ffv1", kAvi24Bit, "ffv1", "bgr0"},
        {"ffv1", kAvi8Bit, "ffv1", "bgr0"},   {"png", kAvi8Bit, "png", "pal8"},
        {"png", kAvi24Bit, "png", "rgb24"},
    };
    Rig rig;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.encoder + " " + std::to_string(c.colourType));
        AviExportSettings s;
        s.m_nFPS = 10;
        s.m_nColorType = c.colourType;
        s.m_nBGColor = kAviBlack;
        const std::string path = rig.dir.file("walk.avi");
        ASSERT_EQ(rig.write(path, s, c.encoder), ExportResult::Written) << rig.reporter.lastMessage();
        EXPECT_EQ(probe(path, "stream=codec_name,width,height,pix_fmt,r_frame_rate,nb_frames,duration"),
                  std::string("codec_name=") + c.codec + "\nwidth=13\nheight=12\npix_fmt=" + c.pixels +
                      "\nr_frame_rate=10/1\nduration=0.400000\nnb_frames=4\n");
        // 30 ms at 10 FPS: one sample; 250 ms: two; the last frame fills the fourth.
        EXPECT_EQ(packets(path), "0 K_\n1 K_\n3 K_\n");
        const std::vector<std::string> want = rig.expected(s);
        ASSERT_EQ(want.size(), 3u);
        EXPECT_EQ(decoded(path), want[0] + want[1] + want[2]);
    }
}

TEST(AviFile, AtTheDefaultRateEachFrameLastsItsDelay) {
    Rig rig;
    AviExportSettings s;  // 1000 FPS
    s.m_bLoop = true;
    s.m_nLoop = 2;
    const std::string path = rig.dir.file("loop.avi");
    ASSERT_EQ(rig.write(path, s, ""), ExportResult::Written);
    EXPECT_EQ(probe(path, "stream=avg_frame_rate,time_base,nb_frames,duration"),
              "avg_frame_rate=1000/1\ntime_base=1/1000\nduration=0.760000\nnb_frames=760\n");
    EXPECT_EQ(packets(path), "0 K_\n30 K_\n280 K_\n380 K_\n410 K_\n660 K_\n");
}

TEST(AviFile, FailedOrCancelledExportsLeaveNoFile) {
    Rig rig;
    AviExportSettings s;
    const std::string path = rig.dir.file("old.avi");
    kelo::testing::writeFile(path, {'o', 'l', 'd'});
    {
        // Unwritten: the writer goes without finish().
        auto writer = openAviWriter(path, aviFormat(rig.pattern, s, nullptr), "", rig.reporter);
        ASSERT_TRUE(writer);
    }
    EXPECT_EQ(kelo::testing::readFile(path), (kelo::testing::Bytes{'o', 'l', 'd'}));
    // An encoder that cannot take a 13 × 12 picture (H.263 has fixed sizes).
    EXPECT_EQ(rig.write(path, s, "h263"), ExportResult::Failed);
    EXPECT_EQ(rig.reporter.lastMessage(), anm::kCodecUnusable);
    EXPECT_EQ(rig.write(path, s, "no-such-encoder"), ExportResult::Failed);
    EXPECT_EQ(rig.reporter.lastMessage(), anm::kCodecUnusable);
    EXPECT_EQ(kelo::testing::readFile(path), (kelo::testing::Bytes{'o', 'l', 'd'}));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(rig.dir.path()), {}), 1);
    // A folder that is not there.
    EXPECT_EQ(rig.write(rig.dir.file("missing/walk.avi"), s, ""), ExportResult::Failed);
    EXPECT_EQ(rig.reporter.lastMessage(), anm::kCreateFailed);
}

TEST(AviFile, AFullDiskFailsTheExportAndLeavesTheOldFile) {
    Rig rig;
    AviExportSettings s;
    s.m_nColorType = kAvi24Bit;  // 13 × 12 × 3 bytes a sample, 380 samples
    const std::string path = rig.dir.file("full.avi");
    kelo::testing::writeFile(path, {'o', 'l', 'd'});
    for (const std::uint64_t limit : {100u, 2000u, 8000u}) {  // the file takes about 11 kB
        const std::optional<bool> failedAsItShould = kelo::testing::withFileSizeLimit(limit, [&] {
            return rig.write(path, s, "") == ExportResult::Failed && !rig.reporter.messages.empty() &&
                   rig.reporter.lastMessage() == anm::kWriteFailed;
        });
        EXPECT_EQ(failedAsItShould, true) << limit;
        EXPECT_EQ(kelo::testing::readFile(path), (kelo::testing::Bytes{'o', 'l', 'd'}));
        EXPECT_EQ(kelo::testing::namesIn(rig.dir.path()), std::vector<std::string>{"full.avi"});
    }
}

TEST(AviFile, TheEncoderChoiceHasUncompressedFramesAndTheLosslessCodecs) {
    const std::vector<AviEncoder> list = aviEncoders();
    ASSERT_FALSE(list.empty());
    EXPECT_EQ(list.front().name, "");
    const auto has = [&](const char* name) {
        return std::any_of(list.begin(), list.end(), [&](const AviEncoder& e) { return e.name == name; });
    };
    EXPECT_TRUE(has("ffv1"));
    EXPECT_TRUE(has("png"));
    EXPECT_FALSE(has("rawvideo"));
    EXPECT_FALSE(has("h264_vaapi"));
}

} // namespace
