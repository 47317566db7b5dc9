#include "document/FileTestSupport.h"
#include "GifBytes.h"
#include "kelo/animation/gif/GifImage.h"
#include "kelo/base/Allocation.h"
#include "kelo/base/Reporter.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <numeric>

using giftest::GifBytes;
using kelo::CGifImage;
using kelo::RecordingReporter;

namespace {

const std::string kName = "/data/test.gif";

std::vector<std::uint8_t> ramp(int n, int mod) {
    std::vector<std::uint8_t> v(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) v[std::size_t(i)] = std::uint8_t(i % mod);
    return v;
}

struct ReadResult {
    bool ok;
    CGifImage gif;
    RecordingReporter reporter;
};

std::unique_ptr<ReadResult> read(const GifBytes& g) {
    auto r = std::make_unique<ReadResult>();
    r->ok = r->gif.ReadMemory(g.b.data(), g.b.size(), kName, r->reporter);
    return r;
}

std::string aborted(const std::string& text) { return text + "\n\n読み込みを中断します。\n\n" + kName; }
const std::string kFileError = "ファイルアクセス中にエラーが発生しました。\n読み込みを中断します。\n\n" + kName;

} // namespace

TEST(GifReader, ReadsScreenTablesAndFrameFields) {
    GifBytes g;
    g.header(4, 3, 2, true, 5).gce(25, true, 3, 2).image(1, 0, 3, 2, ramp(6, 8), false, 1).trailer();
    auto r = read(g);
    ASSERT_TRUE(r->ok) << r->reporter.lastMessage();
    EXPECT_TRUE(r->reporter.messages.empty());
    const CGifImage& gif = r->gif;
    EXPECT_EQ(gif.version, 2);
    EXPECT_EQ(gif.screenWidth, 4);
    EXPECT_EQ(gif.screenHeight, 3);
    EXPECT_EQ(gif.colourResolution, 5);
    ASSERT_EQ(gif.globalTable.size(), 8u);
    EXPECT_EQ(gif.globalTable[5], kelo::rgb(5, 5, 5));
    ASSERT_EQ(gif.frames.size(), 1u);  // the control block and the image make one frame
    const auto& f = *gif.frames[0];
    EXPECT_EQ(f.left, 1);
    EXPECT_EQ(f.right, 4);
    EXPECT_EQ(f.bottom, 2);
    EXPECT_EQ(f.delay, 25);
    EXPECT_TRUE(f.transparent);
    EXPECT_EQ(f.transparentIndex, 3);
    EXPECT_EQ(f.disposal, 2);
    ASSERT_EQ(f.localTable.size(), 4u);
    EXPECT_EQ(f.localTable[1], kelo::rgb(254, 1, 0));
    EXPECT_EQ(f.pixels, ramp(6, 8));
}

TEST(GifReader, FramesWithoutControlBlocksAndMissingTrailer) {
    GifBytes g;
    g.header(2, 2, 0, true, 1, "87a").image(0, 0, 2, 2, {1, 0, 0, 1}).image(0, 0, 1, 1, {1});
    auto r = read(g);  // no ";" at the end
    ASSERT_TRUE(r->ok);
    EXPECT_EQ(r->gif.version, 1);
    ASSERT_EQ(r->gif.frames.size(), 2u);
    EXPECT_EQ(r->gif.frames[0]->delay, 0);
    EXPECT_EQ(r->gif.frames[1]->delay, 0);
    EXPECT_FALSE(r->gif.hasGlobalTable() && r->gif.frames[0]->hasLocalTable());
}

TEST(GifReader, SecondControlBlockBeforeAnImageReplacesTheFirst) {
    GifBytes g;
    g.header(1, 1).gce(5, true, 1).gce(9, false, 0, 1).image(0, 0, 1, 1, {0}).gce(3, false, 0).trailer();
    auto r = read(g);
    ASSERT_TRUE(r->ok);
    ASSERT_EQ(r->gif.frames.size(), 1u);  // the trailing control block describes nothing
    EXPECT_EQ(r->gif.frames[0]->delay, 9);
    EXPECT_FALSE(r->gif.frames[0]->transparent);
    EXPECT_EQ(r->gif.frames[0]->disposal, 1);
}

TEST(GifReader, InterlacedRowsAreStoredInDisplayOrder) {
    // Stored rows 0..4 of a 1 × 5 frame become display rows 0, 4, 2, 1, 3.
    GifBytes g;
    g.header(1, 5).image(0, 0, 1, 5, {10, 11, 12, 13, 14}, true).trailer();
    auto r = read(g);
    ASSERT_TRUE(r->ok);
    EXPECT_TRUE(r->gif.frames[0]->interlaced);
    EXPECT_EQ(r->gif.frames[0]->pixels, (std::vector<std::uint8_t>{10, 13, 12, 14, 11}));
}

TEST(GifReader, ExtensionsAreTakenOrSkippedWithTheirMessages) {
    GifBytes g;
    g.header(1, 1);
    g.raw({0x21, 0xFE}).subBlocks({'o', 'l', 'd'});
    g.raw({0x21, 0x01, 12, 0, 0, 0, 0, 8, 0, 8, 0, 8, 8, 1, 0, 2, 'h', 'i', 0});  // plain text
    g.raw({0x21, 0xFF, 11}).text("XMP DataXMP").raw({3, 'a', 'b', 'c', 0});
    g.raw({0x21, 0xFF, 11}).text("NETSCAPE2.0").raw({3, 2, 9, 0, 0});  // wrong id
    g.raw({0x21, 0xFF, 11}).text("NETSCAPE2.0").raw({3, 1, 3, 0, 0});
    g.raw({0x21, 0xFE}).subBlocks({'n', 'e'}).b.pop_back();
    g.subBlocks({'w'});  // comment "ne" + "w" in two sub-blocks
    g.image(0, 0, 1, 1, {1}).trailer();
    auto r = read(g);
    ASSERT_TRUE(r->ok) << r->reporter.lastMessage();
    EXPECT_EQ(r->gif.comment, "new");
    EXPECT_EQ(r->gif.loopCount, 3);
    ASSERT_EQ(r->reporter.messages.size(), 3u);
    EXPECT_EQ(r->reporter.messages[0].text, "テキスト・ピクチャデータは現在サポートしておりません。\n読み飛ばします。");
    EXPECT_EQ(r->reporter.messages[1].text,
              "アプリケーションデータ部分にアニメーション用パラメータ以外のデータが格納されていますが、\n"
              "元バージョンでは読み込む事が出来ません。\n\n読み飛ばします。");
    EXPECT_EQ(r->reporter.messages[2].text,
              "アプリケーションデータ部分に格納されているアニメーションデータが異常です。\n\n読み飛ばします。");
    EXPECT_EQ(r->reporter.messages[0].icon, kelo::MessageIcon::Information);
}

TEST(GifReader, DamagedStreamsFailWithOneMessage) {
    struct Case {
        const char* what;
        GifBytes bytes;
        std::string message;
    };
    std::vector<Case> cases;
    auto add = [&](const char* what, GifBytes g, std::string msg) { cases.push_back({what, std::move(g), msg}); };
    add("not gif", GifBytes().text("PNG89a").u16(1).u16(1).raw({0, 0, 0}), aborted("GIFファイルではありません。"));
    add("version", GifBytes().text("GIF88a").u16(1).u16(1).raw({0, 0, 0}), aborted("バージョン文字列が異常です : 88a"));
    add("short header", GifBytes().text("GIF8"), kFileError);
    add("short screen", GifBytes().text("GIF89a").u16(1), kFileError);
    add("short table", GifBytes().text("GIF89a").u16(1).u16(1).raw({0x87, 0, 0, 1, 2, 3}), kFileError);
    {
        GifBytes g;
        g.header(1, 1).raw({0x2C}).u16(0).u16(0).u16(1).u16(1).raw({0, 0, 2, 0x4C, 0});
        add("code size 0", g, aborted("画像のデコードに失敗しました。\n最小ビット数が異常です：0"));
    }
    {
        GifBytes g;
        g.header(1, 1).raw({0x2C}).u16(0).u16(0).u16(1).u16(1).raw({0, 9, 2, 0x4C, 0, 0});
        add("code size 9", g, aborted("画像のデコードに失敗しました。\n最小ビット数が異常です：9"));
    }
    add("control size", GifBytes().header(1, 1).raw({0x21, 0xF9, 5, 0, 0, 0, 0, 0, 0}),
        aborted("グラフィックコントローラデータが異常です。"));
    add("control end", GifBytes().header(1, 1).raw({0x21, 0xF9, 4, 0, 0, 0, 0, 7}),
        aborted("グラフィックコントローラデータが異常です。"));
    add("unknown label", GifBytes().header(1, 1).raw({0x21, 0x99, 0}), kFileError);
    add("unknown block", GifBytes().header(1, 1).raw({0x00}), kFileError);
    {
        GifBytes g;
        g.header(1, 1).raw({0x2C}).u16(0).u16(0).u16(1).u16(1).raw({0, 2, 10, 1, 2});  // sub-block cut short
        add("truncated sub-block", g, kFileError);
    }
    add("truncated comment", GifBytes().header(1, 1).raw({0x21, 0xFE, 5, 'a'}), kFileError);
    add("no image", GifBytes().header(1, 1).gce(1, false, 0).trailer(), aborted("画像情報が存在しません。"));
    for (auto& c : cases) {
        auto r = read(c.bytes);
        EXPECT_FALSE(r->ok) << c.what;
        EXPECT_TRUE(r->gif.frames.empty()) << c.what;
        ASSERT_EQ(r->reporter.messages.size(), 1u) << c.what;
        EXPECT_EQ(r->reporter.messages[0].text, c.message) << c.what;
        EXPECT_EQ(r->reporter.messages[0].caption, kName) << c.what;
    }
}

TEST(GifReader, OverlongAndShortCodeStreamsStayInsideTheFrame) {
    // 2 × 2 frame fed the codes of 400 pixels; then a frame given half its codes.
    std::vector<std::uint8_t> codes;
    const auto many = ramp(400, 4);
    kelo::gif::encodeLzw(many.data(), many.size(), 2, codes);
    GifBytes g;
    g.header(20, 20).raw({0x2C}).u16(0).u16(0).u16(2).u16(2).raw({0}).data(2, codes);
    const auto px = ramp(400, 3);
    std::vector<std::uint8_t> part;
    kelo::gif::encodeLzw(px.data(), px.size(), 2, part);
    part.resize(part.size() / 3);
    g.raw({0x2C}).u16(0).u16(0).u16(20).u16(20).raw({0}).data(2, part).trailer();
    auto r = read(g);
    ASSERT_TRUE(r->ok);
    EXPECT_EQ(r->gif.frames[0]->pixels, (std::vector<std::uint8_t>{0, 1, 2, 3}));
    EXPECT_EQ(r->gif.frames[1]->pixels.size(), 400u);
    EXPECT_TRUE(std::equal(px.begin(), px.begin() + 40, r->gif.frames[1]->pixels.begin()));
    // Pixels the codes do not reach are 0.
    std::vector<std::uint8_t> probe(400 + 64);
    const std::size_t reached = kelo::gif::decodeLzw(part.data(), part.size(), 2, probe.data(), 400);
    ASSERT_LT(reached, 400u);
    EXPECT_TRUE(std::all_of(r->gif.frames[1]->pixels.begin() + long(reached), r->gif.frames[1]->pixels.end(),
                            [](std::uint8_t v) { return v == 0; }));
}

TEST(GifReader, FilesAreOpenedAndMissingOnesReported) {
    const std::string path = kelo::testing::processTempDir() + "gif_reader_file.gif";
    GifBytes g;
    g.header(2, 1).image(0, 0, 2, 1, {1, 0}).trailer();
    ASSERT_TRUE(giftest::writeFile(path, g.b));
    CGifImage gif;
    RecordingReporter rep;
    EXPECT_TRUE(gif.Read(path, rep));
    EXPECT_EQ(gif.frames.at(0)->pixels, (std::vector<std::uint8_t>{1, 0}));
    EXPECT_FALSE(gif.Read(path + ".missing", rep));
    EXPECT_EQ(rep.lastMessage(), "ファイルのオープンに失敗しました。\n\n" + path + ".missing");
    std::filesystem::remove(path);
    // What is not a regular file does not open: from /dev/zero a read would
    // never end, a pipe would wait for a writer.
    const std::string pipe = kelo::testing::processTempDir() + "gif_reader_pipe.gif";
    std::filesystem::remove(pipe);
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    for (const std::string& device : {std::string("/dev/zero"), pipe, kelo::testing::processTempDir()}) {
        EXPECT_FALSE(gif.Read(device, rep)) << device;
        EXPECT_EQ(rep.lastMessage(), "ファイルのオープンに失敗しました。\n\n" + device);
    }
    std::filesystem::remove(pipe);
}

TEST(GifReader, FramesAboveTheLargestImageAreRefusedBeforeTheirPixels) {
    // The size message alone, and no allocation asked for: with the routine
    // limited to 1 MB a 65535 × 65535 claim would otherwise report memory.
    kelo::setAllocationLimit(std::size_t(1) << 20);
    const std::pair<int, int> sizes[] = {{4001, 1}, {1, 4001}, {65535, 65535}, {4001, 4001}};
    for (const auto& [w, h] : sizes) {
        GifBytes g;
        g.header(1, 1).image(0, 0, 1, 1, {1});
        g.raw({0x2C}).u16(0).u16(0).u16(w).u16(h).raw({0}).data(2, {0x0C, 0x00}).trailer();
        auto r = read(g);
        EXPECT_FALSE(r->ok) << w << " x " << h;
        EXPECT_TRUE(r->gif.frames.empty());
        ASSERT_EQ(r->reporter.messages.size(), 1u) << w << " x " << h;
        EXPECT_EQ(r->reporter.messages[0].text, "必要な画像サイズが最大値を超えたため、\n読み込むことが出来ません（" +
                                                    std::to_string(w) + " x " + std::to_string(h) + "）。\n");
        EXPECT_EQ(r->reporter.messages[0].caption, kName);
        EXPECT_FALSE(kelo::outOfMemoryFlag());
    }
    kelo::setAllocationLimit(0);
}

TEST(GifReader, PixelsNoCodeReachesAreLimitedPerFile) {
    // A 4000 × 4000 frame with an empty code stream is read (all 0); five of
    // them claim 80 million pixels the file holds nothing for and are refused
    // as a damaged file. Five frames whose codes fill them are read.
    auto frames = [](int n, const std::vector<std::uint8_t>& codes) {
        GifBytes g;
        g.header(4000, 4000);
        for (int i = 0; i < n; ++i) g.raw({0x2C}).u16(0).u16(0).u16(4000).u16(4000).raw({0}).data(2, codes);
        return g.trailer();
    };
    auto one = read(frames(1, {}));
    ASSERT_TRUE(one->ok) << one->reporter.lastMessage();
    EXPECT_TRUE(std::all_of(one->gif.frames[0]->pixels.begin(), one->gif.frames[0]->pixels.end(),
                            [](std::uint8_t v) { return v == 0; }));
    auto five = read(frames(5, {}));
    EXPECT_FALSE(five->ok);
    EXPECT_TRUE(five->gif.frames.empty());
    EXPECT_EQ(five->reporter.lastMessage(), kFileError);

    const std::vector<std::uint8_t> solid(std::size_t(4000) * 4000, 1);
    std::vector<std::uint8_t> codes;
    kelo::gif::encodeLzw(solid.data(), solid.size(), 2, codes);
    auto full = read(frames(5, codes));
    ASSERT_TRUE(full->ok) << full->reporter.lastMessage();
    EXPECT_EQ(full->gif.frames[4]->pixels, solid);
}

// Every file under gif/damaged was once found to upset a reader; each must
// be read or refused with a message, and frames must hold exactly their pixels.
TEST(GifReader, DamagedFixturesNeverBreakTheReader) {
    const std::filesystem::path dir = std::filesystem::path(KELO_TEST_DATA) / "gif" / "damaged";
    ASSERT_TRUE(std::filesystem::is_directory(dir));
    // No field of a damaged file may ask for more than the largest frame.
    kelo::setAllocationLimit(std::size_t(32) << 20);
    kelo::clearOutOfMemoryFlag();
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        const auto bytes = giftest::readFile(entry.path().string());
        CGifImage gif;
        RecordingReporter rep;
        const bool ok = gif.ReadMemory(bytes.data(), bytes.size(), entry.path().string(), rep);
        if (!ok) {
            EXPECT_FALSE(rep.messages.empty()) << entry.path();
        }
        for (const auto& f : gif.frames)
            EXPECT_EQ(f->pixels.size(), std::size_t(f->width()) * std::size_t(f->height())) << entry.path();
        EXPECT_FALSE(kelo::outOfMemoryFlag()) << entry.path();
        kelo::clearOutOfMemoryFlag();
        ++files;
    }
    kelo::setAllocationLimit(0);
    EXPECT_GT(files, 0);
}
