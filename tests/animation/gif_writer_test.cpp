#include "document/FileTestSupport.h"
#include "GifBytes.h"
#include "base/FileFaults.h"
#include "document/FileTestSupport.h"
#include "kelo/animation/gif/GifImage.h"
#include "kelo/base/Reporter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

using kelo::CGifFrame;
using kelo::CGifImage;
using kelo::RecordingReporter;

namespace {

const std::string kName = "/out/test.gif";

std::vector<kelo::PaletteEntry> greys(int n) {
    std::vector<kelo::PaletteEntry> t;
    for (int i = 0; i < n; ++i) t.push_back(kelo::rgb(std::uint8_t(i), std::uint8_t(i), std::uint8_t(i)));
    return t;
}

CGifFrame& frame(CGifImage& gif, int x, int y, int w, int h, std::uint8_t fill = 1) {
    CGifFrame& f = gif.addFrame();
    f.left = x;
    f.top = y;
    f.right = x + w;
    f.bottom = y + h;
    f.pixels.assign(std::size_t(w) * std::size_t(h), fill);
    return f;
}

std::vector<std::uint8_t> write(const CGifImage& gif, RecordingReporter& rep, bool expectOk = true) {
    std::vector<std::uint8_t> out;
    EXPECT_EQ(gif.WriteMemory(out, kName, rep), expectOk) << rep.lastMessage();
    return out;
}

bool contains(const std::vector<std::uint8_t>& hay, const std::vector<std::uint8_t>& needle) {
    return std::search(hay.begin(), hay.end(), needle.begin(), needle.end()) != hay.end();
}

std::size_t countOf(const std::vector<std::uint8_t>& hay, const std::vector<std::uint8_t>& needle) {
    std::size_t n = 0;
    for (auto it = hay.begin(); (it = std::search(it, hay.end(), needle.begin(), needle.end())) != hay.end(); ++it) ++n;
    return n;
}

std::string stopped(const std::string& text) { return text + "\n\n書き出しを中止します。\n\n" + kName; }

} // namespace

TEST(GifWriter, HeaderScreenAndTrailer) {
    CGifImage gif;
    gif.version = 1;
    gif.globalTable = greys(4);
    gif.backgroundIndex = 2;
    gif.aspectRatio = 49;
    gif.sortFlag = true;
    frame(gif, 10, 5, 20, 15);
    frame(gif, 0, 0, 5, 40);
    RecordingReporter rep;
    const auto out = write(gif, rep);
    // Screen = union of the frames with the origin; resolution from the
    // largest table (4 → 2 bits); global size field 1; sort flag.
    const std::vector<std::uint8_t> head = {'G', 'I', 'F', '8', '7', 'a', 30, 0, 40, 0, 0x80 | 0x10 | 0x08 | 1, 2, 49,
                                            0, 0, 0, 1, 1, 1, 2, 2, 2, 3, 3, 3};
    ASSERT_GE(out.size(), head.size());
    EXPECT_TRUE(std::equal(head.begin(), head.end(), out.begin()));
    EXPECT_EQ(out.back(), 0x3B);

    for (int version : {0, 2, 7}) {
        gif.version = version;
        const auto o = write(gif, rep);
        EXPECT_EQ(std::string(o.begin() + 3, o.begin() + 6), "89a") << version;
    }
}

TEST(GifWriter, ResolutionComesFromTheLargestTableUnlessSet) {
    CGifImage gif;
    gif.globalTable = greys(16);
    frame(gif, 0, 0, 1, 1).localTable = greys(64);
    RecordingReporter rep;
    EXPECT_EQ(write(gif, rep)[10] & 0x70, 5 << 4);
    gif.colourResolution = 8;
    EXPECT_EQ(write(gif, rep)[10] & 0x70, 7 << 4);
}

TEST(GifWriter, NetscapeLoopRule) {
    const std::vector<std::uint8_t> app = {0x21, 0xFF, 11, 'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0', 3, 1};
    const std::pair<int, int> cases[] = {{0, 0}, {2, 1}, {3, 2}, {65535, 65534}};
    for (auto [loops, stored] : cases) {
        CGifImage gif;
        gif.globalTable = greys(2);
        gif.loopCount = std::uint16_t(loops);
        frame(gif, 0, 0, 1, 1);
        frame(gif, 0, 0, 1, 1);
        RecordingReporter rep;
        auto expect = app;
        expect.insert(expect.end(), {std::uint8_t(stored & 0xFF), std::uint8_t(stored >> 8), 0});
        EXPECT_TRUE(contains(write(gif, rep), expect)) << loops;
    }
    CGifImage once;
    once.globalTable = greys(2);
    once.loopCount = 1;
    frame(once, 0, 0, 1, 1);
    frame(once, 0, 0, 1, 1);
    RecordingReporter rep;
    EXPECT_FALSE(contains(write(once, rep), app));
    CGifImage single;
    single.globalTable = greys(2);
    frame(single, 0, 0, 1, 1);
    EXPECT_FALSE(contains(write(single, rep), app));
}

TEST(GifWriter, GraphicControlOnlyWhenAnimatedOrTransparent) {
    const std::vector<std::uint8_t> gce = {0x21, 0xF9, 4};
    RecordingReporter rep;
    CGifImage single;
    single.globalTable = greys(2);
    CGifFrame& f = frame(single, 0, 0, 2, 2);
    f.delay = 300;
    EXPECT_EQ(countOf(write(single, rep), gce), 0u);
    f.transparent = true;
    f.transparentIndex = 1;
    f.disposal = 2;
    f.userInput = true;
    EXPECT_TRUE(contains(write(single, rep), {0x21, 0xF9, 4, (2 << 2) | 2 | 1, 0x2C, 0x01, 1, 0}));

    CGifImage two;
    two.globalTable = greys(2);
    frame(two, 0, 0, 1, 1).delay = 7;
    frame(two, 0, 0, 1, 1).disposal = 3;
    const auto out = write(two, rep);
    EXPECT_EQ(countOf(out, gce), 2u);
    EXPECT_TRUE(contains(out, {0x21, 0xF9, 4, 0, 7, 0, 0, 0}));
    EXPECT_TRUE(contains(out, {0x21, 0xF9, 4, 3 << 2, 0, 0, 0, 0}));
}

TEST(GifWriter, CommentInSubBlocks) {
    CGifImage gif;
    gif.globalTable = greys(2);
    gif.comment = std::string(300, 'c');
    frame(gif, 0, 0, 1, 1);
    RecordingReporter rep;
    const auto out = write(gif, rep);
    std::vector<std::uint8_t> expect = {0x21, 0xFE, 255};
    expect.insert(expect.end(), 255, 'c');
    expect.push_back(45);
    expect.insert(expect.end(), 45, 'c');
    expect.push_back(0);
    EXPECT_TRUE(contains(out, expect));
}

TEST(GifWriter, MinimumCodeSizeAndLocalTableInTheDescriptor) {
    const std::pair<int, int> cases[] = {{1, 2}, {16, 5}, {255, 8}};
    for (auto [largest, m] : cases) {
        CGifImage gif;
        gif.globalTable = greys(256);
        CGifFrame& f = frame(gif, 0, 0, 3, 1, 0);
        f.pixels[1] = std::uint8_t(largest);
        f.localTable = greys(8);
        f.interlaced = true;
        f.sortFlag = true;
        RecordingReporter rep;
        const auto out = write(gif, rep);
        // descriptor ",", 0, 0, 3, 1, packed, local table (24 bytes), m
        const std::vector<std::uint8_t> descriptor = {0x2C, 0, 0, 0, 0, 3, 0, 1, 0};
        const auto at = std::search(out.begin(), out.end(), descriptor.begin(), descriptor.end());
        ASSERT_NE(at, out.end());
        EXPECT_EQ(at[9], 0x80 | 0x40 | 0x20 | 2);
        EXPECT_EQ(at[10 + 24], m) << largest;
    }
}

TEST(GifWriter, ErrorsNameTheirCause) {
    struct Case {
        const char* what;
        std::function<void(CGifImage&)> setup;
        std::string message;
    };
    const Case cases[] = {
        {"no frame", [](CGifImage& g) { g.frames.clear(); }, "画像情報が存在しません。"},
        {"empty screen", [](CGifImage& g) { g.frames[0]->right = g.frames[0]->bottom = 0; g.frames[0]->pixels.clear(); },
         stopped("スクリーンサイズが異常です : 0 x 0")},
        {"screen too wide", [](CGifImage& g) { g.screenWidth = 70000; g.screenHeight = 1; },
         stopped("スクリーンサイズが異常です : 70000 x 1")},
        {"no tables", [](CGifImage& g) { g.globalTable.clear(); },
         stopped("1ピクセル辺りのビット数計算に失敗しました。\nパレットの色数が異常です : 0")},
        {"table too large", [](CGifImage& g) { g.globalTable = greys(256); g.globalTable.resize(300); },
         stopped("1ピクセル辺りのビット数計算に失敗しました。\nパレットの色数が異常です : 300")},
        {"global count", [](CGifImage& g) { g.globalTable = greys(3); },
         stopped("グローバルパレットの色数が異常です：3色")},
        {"global count set resolution", [](CGifImage& g) { g.globalTable = greys(300); g.colourResolution = 8; },
         stopped("グローバルパレットの色数が異常です：300色")},
        {"local count", [](CGifImage& g) { g.frames[0]->localTable = greys(5); },
         stopped("ローカルパレットの色数が異常です：5色")},
        {"short pixels", [](CGifImage& g) { g.frames[0]->pixels.resize(1); },
         "原因不明のエラーが発生しました。\n書き出しを中止します。\n\n" + kName},
    };
    for (const Case& c : cases) {
        CGifImage gif;
        gif.globalTable = greys(2);
        frame(gif, 0, 0, 2, 2);
        c.setup(gif);
        RecordingReporter rep;
        std::vector<std::uint8_t> out;
        EXPECT_FALSE(gif.WriteMemory(out, kName, rep)) << c.what;
        EXPECT_TRUE(out.empty()) << c.what;
        EXPECT_EQ(rep.lastMessage(), c.message) << c.what;
    }
}

TEST(GifWriter, FilesAndOpenFailure) {
    CGifImage gif;
    gif.globalTable = greys(2);
    frame(gif, 0, 0, 2, 2);
    RecordingReporter rep;
    const std::string path = kelo::testing::processTempDir() + "gif_writer_file.gif";
    ASSERT_TRUE(gif.Write(path, rep));
    std::vector<std::uint8_t> mem;
    gif.WriteMemory(mem, path, rep);
    EXPECT_EQ(giftest::readFile(path), mem);
    std::filesystem::remove(path);
    EXPECT_FALSE(gif.Write("/nonexistent-dir/x.gif", rep));
    EXPECT_EQ(rep.lastMessage(), "ファイルのオープンに失敗しました。\n\n/nonexistent-dir/x.gif");
}

// A write that the file-size limit stops halfway, onto a GIF that is already
// there: the old file stays byte for byte and no temporary file is left.
TEST(GifWriter, AFailedWriteKeepsTheOldFile) {
    kelo::testing::TempDir dir;
    const std::string path = dir.file("anim.gif");
    CGifImage small;
    small.globalTable = greys(2);
    frame(small, 0, 0, 2, 2);
    RecordingReporter rep;
    ASSERT_TRUE(small.Write(path, rep));
    const auto before = giftest::readFile(path);

    CGifImage big;
    big.globalTable = greys(256);
    CGifFrame& f = frame(big, 0, 0, 200, 200);
    for (std::size_t i = 0; i < f.pixels.size(); ++i) f.pixels[i] = std::uint8_t(i * 7919 % 251);
    const auto failedAsTold = kelo::testing::withFileSizeLimit(4096, [&] {
        return !big.Write(path, rep) &&
               rep.lastMessage() == "ファイルアクセス中にエラーが発生しました。\n書き出しを中止します。\n\n" + path;
    });
    ASSERT_TRUE(failedAsTold.has_value());
    EXPECT_TRUE(*failedAsTold);
    EXPECT_EQ(giftest::readFile(path), before);
    EXPECT_EQ(kelo::testing::namesIn(dir.path()), std::vector<std::string>{"anim.gif"});
}

TEST(GifWriter, WhatIsWrittenReadsBackTheSame) {
    CGifImage gif;
    gif.globalTable = greys(256);
    gif.comment = "kelo";
    gif.loopCount = 3;
    gif.backgroundIndex = 9;
    CGifFrame& a = frame(gif, 3, 4, 37, 23);
    for (std::size_t i = 0; i < a.pixels.size(); ++i) a.pixels[i] = std::uint8_t(i * 7 % 251);
    a.interlaced = true;
    a.delay = 12;
    CGifFrame& b = frame(gif, 0, 0, 10, 9, 3);
    b.localTable = greys(4);
    b.transparent = true;
    b.transparentIndex = 3;
    b.disposal = 1;
    RecordingReporter rep;
    const auto out = write(gif, rep);
    CGifImage back;
    ASSERT_TRUE(back.ReadMemory(out.data(), out.size(), kName, rep)) << rep.lastMessage();
    EXPECT_EQ(back.comment, "kelo");
    EXPECT_EQ(back.loopCount, 2);  // a stored 3 was written as 2
    EXPECT_EQ(back.backgroundIndex, 9);
    EXPECT_EQ(back.screenWidth, 40);
    EXPECT_EQ(back.screenHeight, 27);
    ASSERT_EQ(back.frames.size(), 2u);
    EXPECT_EQ(back.frames[0]->pixels, a.pixels);
    EXPECT_TRUE(back.frames[0]->interlaced);
    EXPECT_EQ(back.frames[0]->left, 3);
    EXPECT_EQ(back.frames[0]->delay, 12);
    EXPECT_EQ(back.frames[1]->pixels, b.pixels);
    EXPECT_EQ(back.frames[1]->localTable, b.localTable);
    EXPECT_TRUE(back.frames[1]->transparent);
    EXPECT_EQ(back.frames[1]->transparentIndex, 3);
    EXPECT_EQ(back.frames[1]->disposal, 1);
}
