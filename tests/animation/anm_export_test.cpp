// The exports of a pattern without a window: the AVI's samples (through a
// writer of the test's), the animated GIF (decoded by giflib), the
// settings of the two dialogs.
#include "animation/AnmTestWindows.h"
#include "document/FileTestSupport.h"
#include "shell/MemoryStore.h"

#include "kelo/animation/export/AnimatedGifExport.h"
#include "kelo/animation/export/AviExport.h"
#include "kelo/animation/export/ExportMessages.h"
#include "kelo/animation/export/ExportSettings.h"
#include "kelo/animation/export/FrameBitmaps.h"
#include "kelo/document/formats/BmpFile.h"
#include "kelo/animation/gif/GifImage.h"
#include "kelo/base/Progress.h"
#include "kelo/animation/frames/FrameCompose.h"
#include "kelo/base/Reporter.h"

#include <gif_lib.h>
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

using namespace kelo;

namespace {

// A sheet of 40 × 10 (pixel x + 10 y), frames of 10 × 10 side by side.
struct Rig {
    test::TestWindows windows;
    ImageWindowId sheet = windows.open("sheet", 40, 10);
    AnmPattern pattern;

    void add(ImageWindowId window, int srcX, int delay, int destX = 0, int destY = 0) {
        pattern.insertFrame(pattern.frameCount(), test::sheetFrame(window, srcX, delay, destX, destY));
    }
    const CKelodrawDoc* doc(ImageWindowId id) { return windows.document(id); }
};

struct CancelAt : Progress {
    int at;
    std::vector<int> seen;
    explicit CancelAt(int n) : at(n) {}
    bool advance(int done, int total) override {
        seen.push_back(done * 1000 + total);
        return done < at;
    }
};

// ---- AVI samples ----

TEST(AviSamples, EachFrameAdvancesByItsDelayInSamples) {
    struct Case {
        int fps, delay;
        std::int64_t samples;
    } cases[] = {{10, 30, 1}, {10, 250, 2}, {1000, 33, 33}, {1000, 1, 1}, {30, 100, 3}, {25, 0, 1}, {10, -400, 1},
                 {100000, 2000000000, 200000000000}};
    for (const Case& c : cases) EXPECT_EQ(aviSampleCount(c.fps, c.delay), c.samples) << c.fps << " " << c.delay;
}

struct Sample {
    std::int64_t position;
    std::vector<std::uint8_t> indices;
    std::vector<std::uint32_t> colours;
};

struct TestWriter : AviSampleWriter {
    std::vector<Sample> samples;
    std::vector<bool> refuse;  // by call number
    int calls = 0;
    std::optional<std::int64_t> finished;
    bool writeSample(const AviPicture& p, std::int64_t position) override {
        const bool refused = std::size_t(calls) < refuse.size() && refuse[std::size_t(calls)];
        ++calls;
        if (refused) return false;
        const std::size_t n = std::size_t(p.width) * std::size_t(p.height);
        Sample s{position, {}, {}};
        if (p.indices) s.indices.assign(p.indices, p.indices + n);
        if (p.colours) s.colours.assign(p.colours, p.colours + n);
        samples.push_back(std::move(s));
        return true;
    }
    bool finish(std::int64_t length) override {
        finished = length;
        return true;
    }
};

std::vector<std::int64_t> positions(const TestWriter& w) {
    std::vector<std::int64_t> out;
    for (const Sample& s : w.samples) out.push_back(s.position);
    return out;
}

TEST(AviSamples, PositionsLoopsAndRefusedSamples) {
    Rig rig;
    rig.add(rig.sheet, 0, 30);
    rig.add(rig.sheet, 10, 250);
    AviExportSettings s;
    s.m_nFPS = 10;
    const AviFormat format = aviFormat(rig.pattern, s, nullptr);
    EXPECT_EQ(format.bitsPerPixel, 16);
    EXPECT_EQ(format.width, 10);
    {
        TestWriter w;
        EXPECT_EQ(writeAviSamples(rig.pattern, rig.windows, s, format, nullptr, w), ExportResult::Written);
        EXPECT_EQ(positions(w), (std::vector<std::int64_t>{0, 1}));
        EXPECT_EQ(w.finished, 3);  // the last frame is held for its 2 samples
    }
    s.m_bLoop = true;
    s.m_nLoop = 2;
    {
        TestWriter w;
        w.refuse = {false, true};  // the second sample is dropped: the position stays
        writeAviSamples(rig.pattern, rig.windows, s, format, nullptr, w);
        EXPECT_EQ(positions(w), (std::vector<std::int64_t>{0, 1, 2}));
        EXPECT_EQ(w.finished, 4);
    }
    // A frame whose window closed is skipped.
    const ImageWindowId gone = rig.windows.open("gone", 10, 10);
    rig.add(gone, 0, 500);
    rig.windows.close(gone);
    s.m_bLoop = false;
    TestWriter w;
    writeAviSamples(rig.pattern, rig.windows, s, format, nullptr, w);
    EXPECT_EQ(w.samples.size(), 2u);
}

TEST(AviSamples, BackgroundAndClearingBeforeEachFrame) {
    Rig rig;
    rig.add(rig.sheet, 0, 100);
    rig.add(rig.sheet, 10, 100, 5, 0);  // the canvas grows to 15 wide
    rig.pattern.frames[0].colourKeyEnabled = true;
    rig.pattern.frames[0].colourKey = 0;
    AviExportSettings s;
    s.m_nColorType = kAvi24Bit;
    s.m_nBGColor = kAviCustom;
    s.m_BGCustom_R = 1;
    s.m_BGCustom_G = 2;
    s.m_BGCustom_B = 3;
    const CKelodrawDoc& doc = *rig.doc(rig.sheet);
    const auto colour = [&](int index) {
        const PaletteEntry& e = doc.palette[std::size_t(index)];
        return packRgb(e.red, e.green, e.blue);
    };
    for (const bool clearEach : {false, true}) {
        s.m_bInitFrame = clearEach;
        TestWriter w;
        writeAviSamples(rig.pattern, rig.windows, s, aviFormat(rig.pattern, s, nullptr), nullptr, w);
        ASSERT_EQ(w.samples.size(), 2u);
        const auto& first = w.samples[0].colours;
        EXPECT_EQ(first[0], 0x010203u);        // keyed out: the background
        EXPECT_EQ(first[1], colour(1));
        EXPECT_EQ(first[14], 0x010203u);       // right of the first frame
        const auto& second = w.samples[1].colours;
        EXPECT_EQ(second[5], colour(10));      // the second frame's first pixel
        EXPECT_EQ(second[4], clearEach ? 0x010203u : colour(4));  // what the first frame left
    }
}

TEST(AviSamples, EightBitFramesOfOtherImagesTakeThePaletteImagesNearestColours) {
    Rig rig;
    const ImageWindowId other = rig.windows.open("other", 10, 10);
    CKelodrawDoc& o = rig.windows.doc(other);
    for (int i = 0; i < 256; ++i) o.palette[std::size_t(i)] = rig.doc(rig.sheet)->palette[std::size_t(255 - i)];
    rig.add(rig.sheet, 0, 100);
    rig.add(other, 0, 100);
    rig.pattern.frames[1].colourKeyEnabled = true;
    rig.pattern.frames[1].colourKey = 5;  // tested on the other image's own index
    AviExportSettings s;
    s.m_nColorType = kAvi8Bit;
    s.m_nBGColor = kAviBlack;
    const CKelodrawDoc* palette = rig.doc(rig.sheet);
    const AviFormat format = aviFormat(rig.pattern, s, palette);
    EXPECT_EQ(format.bitsPerPixel, 8);
    EXPECT_EQ(format.palette, palette->palette);
    TestWriter w;
    writeAviSamples(rig.pattern, rig.windows, s, format, palette, w);
    ASSERT_EQ(w.samples.size(), 2u);
    EXPECT_EQ(w.samples[0].indices[23], 23);        // the palette image's indices as they are
    EXPECT_EQ(w.samples[1].indices[23], 255 - 23);  // the other image's index 23 is the sheet's 232
    EXPECT_EQ(w.samples[1].indices[5], 5);          // keyed out: what frame 0 left
}


TEST(AviSamples, CancellingStopsBeforeTheFileIsFinished) {
    Rig rig;
    for (int i = 0; i < 4; ++i) rig.add(rig.sheet, 10 * i, 100);
    AviExportSettings s;
    s.m_bLoop = true;
    s.m_nLoop = 3;
    TestWriter w;
    CancelAt cancel(5);
    EXPECT_EQ(writeAviSamples(rig.pattern, rig.windows, s, aviFormat(rig.pattern, s, nullptr), nullptr, w, &cancel),
              ExportResult::Cancelled);
    EXPECT_EQ(cancel.seen, (std::vector<int>{1012, 2012, 3012, 4012, 5012}));
    EXPECT_FALSE(w.finished);
}


// ---- one bitmap per frame ----

TEST(FrameBitmaps, NamesAndTheirCheck) {
    EXPECT_TRUE(hasBmpExtension("walk.bmp"));
    EXPECT_TRUE(hasBmpExtension("/a/WALK.Bmp"));
    EXPECT_TRUE(hasBmpExtension(".bmp"));
    EXPECT_FALSE(hasBmpExtension("walk.png"));
    EXPECT_FALSE(hasBmpExtension("walk"));
    EXPECT_FALSE(hasBmpExtension("bmp"));
    EXPECT_FALSE(hasBmpExtension("walk.bmp "));
    EXPECT_EQ(frameBitmapName("/pics/walk.bmp", 1), "/pics/walk_001.bmp");
    EXPECT_EQ(frameBitmapName("A.BMP", 512), "A_512.bmp");
}

TEST(FrameBitmaps, EachValidFrameBecomesABitmapNamedByItsPlace) {
    kelo::testing::TempDir dir;
    Rig rig;
    const ImageWindowId two = rig.windows.open("two", 10, 10, 2);
    rig.windows.doc(two).palette[5] = rgb(1, 2, 3);
    rig.add(rig.sheet, 0, 100);
    rig.add(rig.sheet, 10, 100);
    rig.add(two, 0, 100);
    rig.pattern.frames[2].layer = 1;  // layer 1: x + 10 y + 50
    const ImageWindowId gone = rig.windows.open("gone", 10, 10);
    rig.add(gone, 0, 100);
    rig.windows.close(gone);
    RecordingReporter reporter;
    for (const int bits : {8, 4}) {
        ASSERT_EQ(exportFrameBitmaps(dir.file("walk.bmp"), rig.pattern, rig.windows, bits, reporter),
                  ExportResult::Written);
        for (int i = 1; i <= 3; ++i) {
            IndexedImage image;
            ASSERT_TRUE(readBmpFile(dir.file("walk_00" + std::to_string(i) + ".bmp"), image, reporter)) << i;
            EXPECT_EQ(image.bitsPerPixel, bits);
            EXPECT_EQ(image.width, 10);
            EXPECT_EQ(image.height, 10);
            const int expected = i == 1 ? 12 : i == 2 ? 22 : 62;  // pixel (2, 1)
            EXPECT_EQ(image.pixels[12], bits == 8 || expected < 16 ? expected : 0) << i;
        }
        IndexedImage third;
        readBmpFile(dir.file("walk_003.bmp"), third, reporter);
        EXPECT_EQ(third.palette[5], rgb(1, 2, 3));  // the frame's own image's palette
        EXPECT_FALSE(std::filesystem::exists(dir.file("walk_004.bmp")));  // its window closed
    }
    EXPECT_TRUE(reporter.messages.empty());
    EXPECT_EQ(exportFrameBitmaps(dir.file("walk.png"), rig.pattern, rig.windows, 8, reporter), ExportResult::Failed);
    EXPECT_EQ(reporter.lastMessage(), anm::kNoExtension);
    EXPECT_FALSE(std::filesystem::exists(dir.file("walk_001.png")));
}

TEST(FrameBitmaps, ACancelWritesNoneOfTheFiles) {
    kelo::testing::TempDir dir;
    Rig rig;
    for (int i = 0; i < 4; ++i) rig.add(rig.sheet, 10 * i, 100);
    kelo::testing::writeFile(dir.file("run_001.bmp"), {'o', 'l', 'd'});
    RecordingReporter reporter;
    CancelAt cancel(3);
    EXPECT_EQ(exportFrameBitmaps(dir.file("run.bmp"), rig.pattern, rig.windows, 8, reporter, &cancel),
              ExportResult::Cancelled);
    EXPECT_EQ(kelo::testing::readFile(dir.file("run_001.bmp")), (kelo::testing::Bytes{'o', 'l', 'd'}));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

// ---- settings ----

TEST(ExportSettings, StoredUnderTheirSectionsAndHeldToTheirRanges) {
    test::MemoryStore store;
    AviExportSettings avi;
    loadAviExportSettings(&store, avi);
    EXPECT_EQ(avi.m_nColorType, kAvi16Bit);
    EXPECT_EQ(avi.m_nFPS, 1000);
    EXPECT_EQ(avi.m_BGCustom_G, 128);
    EXPECT_EQ(avi.m_nLoop, 1);
    avi.m_nColorType = kAvi8Bit;
    avi.m_bLoop = true;
    avi.m_strCodec = "ffv1";
    saveAviExportSettings(&store, avi);
    EXPECT_EQ(store.ints["Dialog\\SaveAsAVI/m_nColorType"], 0);
    EXPECT_EQ(store.ints["Dialog\\SaveAsAVI/m_bLoop"], 1);
    store.ints["Dialog\\SaveAsAVI/m_nFPS"] = 0;
    store.ints["Dialog\\SaveAsAVI/m_nBGColor"] = 9;
    AviExportSettings back;
    loadAviExportSettings(&store, back);
    EXPECT_EQ(back.m_nFPS, 1);
    EXPECT_EQ(back.m_nBGColor, kAviCustom);
    EXPECT_EQ(back.m_strCodec, "ffv1");

    GifExportSettings gif;
    loadGifExportSettings(&store, gif);
    EXPECT_EQ(gif.m_nBGMode, kGifDisposalBackground);
    EXPECT_EQ(gif.m_nLoop, 0);
    gif.m_bLocalPalette = true;
    gif.m_nLoop = 3;
    saveGifExportSettings(&store, gif);
    EXPECT_EQ(store.ints["Dialog\\SaveAsAnimeGIF/m_bLocalPalette"], 1);
    EXPECT_EQ(store.ints["Dialog\\SaveAsAnimeGIF/m_nLoop"], 3);
    EXPECT_TRUE(store.has("Dialog\\SaveAsAnimeGIF", "m_bPaletteUseTopFrame"));
}

// ---- animated GIF ----

TEST(AnimatedGif, DelaysInHundredths) {
    struct Case {
        int ms, hundredths;
    } cases[] = {{5, 1}, {1234, 123}, {0, 1}, {10, 1}, {19, 1}, {20, 2}, {-30, 1}, {700000, 65535}};
    for (const Case& c : cases) EXPECT_EQ(gifFrameDelay(c.ms), c.hundredths) << c.ms;
}

// A GIF as giflib reads it.
struct Decoded {
    int width = 0, height = 0, loops = -1;
    std::vector<PaletteEntry> global;
    struct Frame {
        int left, top, width, height;
        std::vector<PaletteEntry> local;
        std::vector<std::uint8_t> pixels;
        int delay, disposal, transparent;
    };
    std::vector<Frame> frames;
};

std::vector<PaletteEntry> entries(const ColorMapObject* map) {
    std::vector<PaletteEntry> out;
    for (int i = 0; map && i < map->ColorCount; ++i)
        out.push_back(rgb(map->Colors[i].Red, map->Colors[i].Green, map->Colors[i].Blue));
    return out;
}

bool decode(const std::string& path, Decoded& d) {
    int error = 0;
    GifFileType* gif = DGifOpenFileName(path.c_str(), &error);
    if (!gif) return false;
    if (DGifSlurp(gif) != GIF_OK) {
        DGifCloseFile(gif, &error);
        return false;
    }
    d.width = gif->SWidth;
    d.height = gif->SHeight;
    d.global = entries(gif->SColorMap);
    for (int i = 0; i < gif->ImageCount; ++i) {
        const SavedImage& image = gif->SavedImages[i];
        for (int k = 0; k + 1 < image.ExtensionBlockCount; ++k) {
            const ExtensionBlock& app = image.ExtensionBlocks[k];
            const ExtensionBlock& data = image.ExtensionBlocks[k + 1];
            if (app.Function == APPLICATION_EXT_FUNC_CODE && app.ByteCount == 11 &&
                std::memcmp(app.Bytes, "NETSCAPE2.0", 11) == 0 && data.ByteCount == 3 && data.Bytes[0] == 1)
                d.loops = data.Bytes[1] | data.Bytes[2] << 8;
        }
        GraphicsControlBlock gcb{};
        DGifSavedExtensionToGCB(gif, i, &gcb);
        const GifImageDesc& desc = image.ImageDesc;
        d.frames.push_back({desc.Left, desc.Top, desc.Width, desc.Height, entries(desc.ColorMap),
                            std::vector<std::uint8_t>(image.RasterBits, image.RasterBits + desc.Width * desc.Height),
                            gcb.DelayTime, gcb.DisposalMode, gcb.TransparentColor});
    }
    DGifCloseFile(gif, &error);
    return true;
}

TEST(AnimatedGif, FramesDelaysDisposalAndLoopAsGiflibReadsThem) {
    kelo::testing::TempDir dir;
    Rig rig;
    rig.add(rig.sheet, 0, 5);
    rig.add(rig.sheet, 10, 1234, 3, 2);
    rig.pattern.frames[1].colourKeyEnabled = true;
    rig.pattern.frames[1].colourKey = 12;
    const ImageWindowId gone = rig.windows.open("gone", 10, 10);
    rig.add(gone, 0, 100);
    rig.windows.close(gone);  // skipped
    const CKelodrawDoc* common = rig.doc(rig.sheet);
    struct Case {
        int loop, mode, storedLoops;
    } cases[] = {{0, kGifDisposalBackground, 0}, {1, kGifDisposalKeep, -1}, {4, kGifDisposalPrevious, 3},
                 {2, kGifDisposalNone, 1}};
    for (const Case& c : cases) {
        GifExportSettings s;
        s.m_nLoop = c.loop;
        s.m_nBGMode = c.mode;
        RecordingReporter reporter;
        const std::string path = dir.file("walk.gif");
        ASSERT_EQ(exportAnimatedGif(path, rig.pattern, rig.windows, common, s, reporter), ExportResult::Written);
        Decoded d;
        ASSERT_TRUE(decode(path, d));
        EXPECT_EQ(d.width, 13);
        EXPECT_EQ(d.height, 12);
        EXPECT_EQ(d.loops, c.storedLoops);
        ASSERT_EQ(d.global.size(), 256u);
        EXPECT_EQ(d.global[200], common->palette[200]);
        ASSERT_EQ(d.frames.size(), 2u);
        EXPECT_EQ(d.frames[0].delay, 1);
        EXPECT_EQ(d.frames[1].delay, 123);
        for (const auto& f : d.frames) EXPECT_EQ(f.disposal, c.mode);
        EXPECT_EQ(d.frames[0].transparent, NO_TRANSPARENT_COLOR);
        EXPECT_EQ(d.frames[1].transparent, 12);
        EXPECT_EQ(d.frames[1].left, 3);
        EXPECT_EQ(d.frames[1].top, 2);
        EXPECT_TRUE(d.frames[1].local.empty());
        EXPECT_EQ(d.frames[1].pixels[2 * 10 + 7], 10 + 7 + 20);  // the sheet's indices as they are
    }
}

TEST(AnimatedGif, OtherImagesGetTheirTableOrTheCommonPalettesNearestColours) {
    kelo::testing::TempDir dir;
    Rig rig;
    const ImageWindowId other = rig.windows.open("other", 10, 10);
    CKelodrawDoc& o = rig.windows.doc(other);
    for (int i = 0; i < 256; ++i) o.palette[std::size_t(i)] = rig.doc(rig.sheet)->palette[std::size_t(255 - i)];
    // Index 7 of the other image looks exactly like index 9: both map to the
    // sheet's 246. With 7 as the key, 9's pixels must not turn transparent.
    o.palette[7] = o.palette[9];
    o.layer(0).plane[0] = 7;
    o.layer(0).plane[1] = 9;
    rig.add(rig.sheet, 0, 100);
    rig.add(other, 0, 100);
    rig.pattern.frames[1].colourKeyEnabled = true;
    rig.pattern.frames[1].colourKey = 7;
    const CKelodrawDoc* common = rig.doc(rig.sheet);
    RecordingReporter reporter;
    const std::string path = dir.file("mix.gif");
    for (const bool local : {true, false}) {
        GifExportSettings s;
        s.m_bLocalPalette = local;
        ASSERT_EQ(exportAnimatedGif(path, rig.pattern, rig.windows, common, s, reporter), ExportResult::Written);
        Decoded d;
        ASSERT_TRUE(decode(path, d));
        ASSERT_EQ(d.frames.size(), 2u);
        const Decoded::Frame& f = d.frames[1];
        if (local) {
            ASSERT_EQ(f.local.size(), 256u);
            EXPECT_EQ(f.local[30], o.palette[30]);
            EXPECT_EQ(f.transparent, 7);
            EXPECT_EQ(f.pixels[23], 23);
        } else {
            EXPECT_TRUE(f.local.empty());
            EXPECT_EQ(f.pixels[23], 255 - 23);
            EXPECT_EQ(f.pixels[1], 246);  // index 9, mapped
            EXPECT_NE(f.transparent, 246);
            for (std::size_t i = 0; i < f.pixels.size(); ++i)  // the key is at (0, 0) and (7, 0)
                EXPECT_EQ(f.pixels[i] == f.transparent, i == 0 || i == 7) << i;
        }
    }
    // Without a common image nothing is written.
    std::filesystem::remove(path);
    GifExportSettings s;
    EXPECT_EQ(exportAnimatedGif(path, rig.pattern, rig.windows, nullptr, s, reporter), ExportResult::Failed);
    EXPECT_EQ(reporter.lastMessage(), anm::kNoFrames);
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST(AnimatedGif, ACancelledExportLeavesTheOldFile) {
    kelo::testing::TempDir dir;
    Rig rig;
    for (int i = 0; i < 4; ++i) rig.add(rig.sheet, 10 * i, 100);
    const std::string path = dir.file("old.gif");
    kelo::testing::writeFile(path, {'o', 'l', 'd'});
    RecordingReporter reporter;
    for (const int at : {2, 6}) {  // while building the frames, while encoding them
        CancelAt cancel(at);
        EXPECT_EQ(exportAnimatedGif(path, rig.pattern, rig.windows, rig.doc(rig.sheet), GifExportSettings{}, reporter,
                                    &cancel),
                  ExportResult::Cancelled);
        EXPECT_EQ(cancel.seen.back(), at * 1000 + 8);
        EXPECT_EQ(kelo::testing::readFile(path), (kelo::testing::Bytes{'o', 'l', 'd'}));
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
    }
    EXPECT_TRUE(reporter.messages.empty());
}

} // namespace
