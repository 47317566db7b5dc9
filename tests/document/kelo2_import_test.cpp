// KELO2 import: fixtures are built from the format description (chunks, then
// zlib, Kelo2TestFile.h), opened through the ".kel" dispatch.
#include "kelo/document/FileDispatch.h"
#include "kelo/document/Kelo2Import.h"
#include "kelo/document/NativeFile.h"
#include "kelo/base/Reporter.h"

#include "document/FileTestSupport.h"
#include "document/Kelo2TestFile.h"

namespace kelo {
namespace {

using namespace kelo::testing;
namespace msg = kelo2_messages;

class Kelo2ImportTest : public ::testing::Test {
protected:
    void SetUp() override {
        setAllocationReporter(&reporter);
        registerNativeFormat();
    }
    void TearDown() override { setAllocationReporter(nullptr); }

    bool open(const Bytes& file, OpenResult& result, OpenOptions options = {}) {
        writeFile(path, file);
        reporter.messages.clear();
        return openByExtension(path, result, options, reporter);
    }

    RecordingReporter reporter;
    TempDir dir;
    std::string path = dir.file("multi.kel");
};

TEST_F(Kelo2ImportTest, EveryImageBecomesADocument) {
    OpenResult result;
    ASSERT_TRUE(open(kelo2(threeImages()), result)) << reporter.lastMessage();
    EXPECT_TRUE(reporter.messages.empty());
    ASSERT_EQ(result.documents.size(), 3u);

    const CKelodrawDoc& a = *result.documents[0];
    EXPECT_EQ(a.path, path);
    EXPECT_FALSE(a.modified);
    EXPECT_EQ(a.width, 3);
    EXPECT_EQ(a.height, 2);
    EXPECT_EQ(a.transparentIndex, 0x34);
    EXPECT_EQ(a.palette[0], rgb(3, 2, 1));  // stored blue, green, red
    EXPECT_EQ(a.palette[2], rgb(9, 8, 7));
    EXPECT_EQ(a.palette[3], rgb(0, 0, 0));
    ASSERT_EQ(a.layerCount, 2);
    EXPECT_EQ(a.nextLayerNumber, 2);
    EXPECT_EQ(a.layer(0).nameText(), "背景");
    EXPECT_EQ(a.layer(0).visible, 1);
    EXPECT_EQ(a.layer(0).plane, ramp(6, 0));
    EXPECT_EQ(a.layer(1).nameBytes(), std::string(78, 'a'));  // the pair is not split
    EXPECT_EQ(a.layer(1).visible, 0);
    EXPECT_EQ(a.layer(1).plane, ramp(6, 100));  // the first width × height bytes

    const CKelodrawDoc& b = *result.documents[1];
    EXPECT_TRUE(b.modified);
    EXPECT_EQ(b.suggestedName, "multi_001");
    EXPECT_EQ(b.palette[0], rgb(30, 20, 10));
    EXPECT_EQ(b.palette[2], rgb(90, 80, 70));
    EXPECT_EQ(b.palette[3], rgb(0, 0, 0));  // the colour count limits the palette
    EXPECT_EQ(b.layer(0).plane, ramp(4, 50));

    const CKelodrawDoc& c = *result.documents[2];
    EXPECT_EQ(c.suggestedName, "multi_002");
    EXPECT_EQ(c.palette[0], rgb(30, 20, 10));  // current palette
    EXPECT_EQ(c.width, 1);
    EXPECT_EQ(c.height, 3);
}

TEST_F(Kelo2ImportTest, NewerVersionWarnsAndOpens) {
    OpenResult result;
    ASSERT_TRUE(open(kelo2(threeImages(), 1), result));
    ASSERT_EQ(reporter.messages.size(), 1u);
    EXPECT_EQ(reporter.messages[0].text, msg::kNewerVersion);
    EXPECT_EQ(reporter.messages[0].icon, MessageIcon::Warning);
    EXPECT_EQ(result.documents.size(), 3u);
}

TEST_F(Kelo2ImportTest, LayersBeyond128AreDropped) {
    std::vector<Bytes> layers;
    for (int i = 0; i < 130; ++i) layers.push_back(layer("l", 1, u8(i)));
    OpenResult result;
    ASSERT_TRUE(open(kelo2(cat({chunk(1000, u8(4)), palette(0, Bytes(6, 1)), chunk(3004, u32(0)),
                                image(1, 1, 0, layers)})),
                     result));
    ASSERT_EQ(result.documents.size(), 1u);
    EXPECT_EQ(result.documents[0]->layerCount, 128);
    EXPECT_EQ(result.documents[0]->layer(127).plane, u8(127));
}

// Counts that only a few bytes pay for (a 10 KB file of 100,000 tiny images,
// a few hundred KB of millions of empty layers or palettes): only what can be
// used is kept. Images beyond the windows that are free are not opened, with
// the window-limit message; layers beyond 128 are dropped; of the palettes
// only those the kept images choose are held.
TEST_F(Kelo2ImportTest, HugeCountsKeepOnlyWhatCanBeOpened) {
    const Bytes head = cat({chunk(1000, u8(8)), palette(0, Bytes(6, 1)), chunk(3004, u32(0))});
    Bytes many = head;
    const Bytes tiny = image(1, 1, 0, {layer("l", 1, u8(5))});
    for (int i = 0; i < 100000; ++i) append(many, tiny);
    const Bytes file = kelo2(many);
    EXPECT_LT(file.size(), 40000u);

    struct Case {
        int windowRoom;
        std::size_t documents;
    };
    for (const Case c : {Case{kWindowLimit, 128}, Case{7, 7}}) {
        OpenOptions options;
        options.windowRoom = c.windowRoom;
        OpenResult result;
        ASSERT_TRUE(open(file, result, options)) << reporter.lastMessage();
        EXPECT_EQ(result.documents.size(), c.documents);
        EXPECT_EQ(result.documents.back()->suggestedName, "multi_" + std::to_string(1000 + c.documents - 1).substr(1));
        ASSERT_EQ(reporter.messages.size(), 1u);
        EXPECT_EQ(reporter.messages[0].text, "同時に 128 以上のウィンドウは作成出来ません");
        EXPECT_EQ(reporter.messages[0].caption, "KELO");
    }
    OpenOptions full;
    full.windowRoom = 0;
    OpenResult none;
    EXPECT_FALSE(open(file, none, full));
    EXPECT_TRUE(none.documents.empty());
    ASSERT_EQ(reporter.messages.size(), 1u);
    EXPECT_EQ(reporter.messages[0].text, "同時に 128 以上のウィンドウは作成出来ません");

    // One image of a million layers, after a million palettes of which the
    // last is the current one: 128 layers and the right colours.
    Bytes deep = chunk(1000, u8(8));
    const Bytes otherPalette = palette(1, Bytes{9, 9, 9});
    for (int i = 0; i < 1000000; ++i) append(deep, otherPalette);
    append(deep, palette(2, Bytes{30, 20, 10}));
    append(deep, chunk(3004, u32(1000000)));
    std::vector<Bytes> layers;
    const Bytes oneLayer = layer("l", 1, u8(3));
    Bytes imageBody = cat({chunk(1005, u16(1)), chunk(1006, u16(1))});
    for (int i = 0; i < 1000000; ++i) append(imageBody, oneLayer);
    append(deep, chunk(2003, imageBody));
    OpenResult result;
    ASSERT_TRUE(open(kelo2(deep), result)) << reporter.lastMessage();
    EXPECT_TRUE(reporter.messages.empty());
    ASSERT_EQ(result.documents.size(), 1u);
    EXPECT_EQ(result.documents[0]->layerCount, 128);
    EXPECT_EQ(result.documents[0]->palette[0], rgb(10, 20, 30));
}

// Palette choice: the image's own palette by identifier when tag 2002 is set,
// else (or without a match) the current palette of tag 3004, palette 0 when
// the file has no such tag. At most 256 colours, the rest of the entries 0.
TEST_F(Kelo2ImportTest, PaletteChoice) {
    const Bytes pals = cat({palette(5, Bytes{1, 2, 3}), palette(6, Bytes{4, 5, 6})});
    Bytes big;
    for (int i = 0; i < 300; ++i) append(big, Bytes{std::uint8_t(i), 0, std::uint8_t(i >> 8)});
    struct Case {
        const char* what;
        Bytes stream;
        PaletteEntry first;
    };
    const std::vector<Case> cases = {
        {"own palette by identifier", cat({chunk(2002, u8(1)), pals, chunk(3004, u32(0)), image(1, 1, 6, {layer("l", 1, u8(0))})}),
         rgb(6, 5, 4)},
        {"identifiers ignored without 2002", cat({chunk(2002, u8(0)), pals, chunk(3004, u32(0)), image(1, 1, 6, {layer("l", 1, u8(0))})}),
         rgb(3, 2, 1)},
        {"no match: current palette", cat({chunk(2002, u8(1)), pals, chunk(3004, u32(1)), image(1, 1, 9, {layer("l", 1, u8(0))})}),
         rgb(6, 5, 4)},
        {"no tag 3004: palette 0", cat({pals, image(1, 1, 6, {layer("l", 1, u8(0))})}), rgb(3, 2, 1)},
    };
    for (const auto& c : cases) {
        OpenResult result;
        ASSERT_TRUE(open(kelo2(cat({chunk(1000, u8(8)), c.stream})), result)) << c.what << ": " << reporter.lastMessage();
        ASSERT_EQ(result.documents.size(), 1u) << c.what;
        EXPECT_EQ(result.documents[0]->palette[0], c.first) << c.what;
        EXPECT_EQ(result.documents[0]->palette[1], rgb(0, 0, 0)) << c.what;
    }
    OpenResult result;
    ASSERT_TRUE(open(kelo2(cat({chunk(1000, u8(8)), palette(0, big), chunk(3004, u32(0)),
                                image(1, 1, 0, {layer("l", 1, u8(0))})})),
                     result));
    const Palette& p = result.documents[0]->palette;
    EXPECT_EQ(p[255], rgb(0, 0, 255));  // entry 255 of 300: blue 255, red 0
    EXPECT_EQ(p[1], rgb(0, 0, 1));
    EXPECT_EQ(p[255].reserved, 0);
}

TEST_F(Kelo2ImportTest, FilesItCannotUseAreRefused) {
    const Bytes pal = cat({palette(0, Bytes(6, 1)), chunk(3004, u32(0))});
    const Bytes img = image(2, 1, 0, {layer("l", 1, Bytes{1, 2})});
    auto withDepth = [&](int bpp) { return kelo2(cat({chunk(1000, u8(bpp)), pal, img})); };
    Bytes damagedZ = kelo2(threeImages());
    damagedZ.resize(damagedZ.size() - 6);
    Bytes brokenChunk = cat({chunk(1000, u8(8)), pal});
    append(brokenChunk, Bytes{0xD3, 0x07, 0xFF, 0, 0, 0, 1});  // tag 2003 claiming 255 bytes

    struct Case {
        std::string what;
        Bytes file;
        std::string text;
    };
    std::vector<Case> cases = {
        {"not KELO2", text("KELOX and more bytes"), msg::kNotKelo2},
        {"too short for a magic", text("KEL"), msg::kNotKelo2},
        {"compression mode 0", kelo2(threeImages(), 0, 0), msg::kUnknownCompression},
        {"cut zlib stream", damagedZ, msg::kInflateError},
        {"stream shorter than stated", kelo2(threeImages(), 0, 1, 100000), msg::kInflateError},
        {"stream longer than stated", kelo2(threeImages(), 0, 1, 20), msg::kInflateError},
        {"impossible stated size", kelo2(threeImages(), 0, 1, 0xFFFFFFFFu), msg::kInflateError},
        {"header cut", text(std::string("KELO2\0\0\x01", 8)), msg::kTruncatedHeader},
        {"empty chunk stream", kelo2(Bytes{}), "0ビットのKELO2ファイルはインポート出来ません。"},
        {"16 bits", withDepth(16), msg::kTooManyColours},
        {"24 bits", withDepth(24), msg::kTooManyColours},
        {"no depth", kelo2(cat({pal, img})), "0ビットのKELO2ファイルはインポート出来ません。"},
        {"broken chunk", kelo2(brokenChunk), "KELO2ファイルのチャンク（タグ 2003）が壊れています。"},
        {"no image", kelo2(cat({chunk(1000, u8(8)), pal})), msg::kNoImage},
        {"no palette at all", kelo2(cat({chunk(1000, u8(8)), chunk(2002, u8(1)), img})),
         "1番目の画像に使えるパレットがありません。\n読み込みを中止しました。"},
        {"own palette missing, current beyond the list",
         kelo2(cat({chunk(1000, u8(8)), chunk(2002, u8(1)), palette(7, Bytes(6, 1)), chunk(3004, u32(1)), img})),
         "1番目の画像に使えるパレットがありません。\n読み込みを中止しました。"},
        {"current palette missing", kelo2(cat({chunk(1000, u8(8)), chunk(3004, u32(3)), img})),
         "1番目の画像に使えるパレットがありません。\n読み込みを中止しました。"},
        {"palette without colours", kelo2(cat({chunk(1000, u8(8)), chunk(3003, chunk(1001, u32(0))), chunk(3004, u32(0)), img})),
         "1番目の画像に使えるパレットがありません。\n読み込みを中止しました。"},
        {"image without layers", kelo2(cat({chunk(1000, u8(8)), pal, img, image(1, 1, 0, {})})),
         "2番目の画像にレイヤが含まれていませんでした。\n読み込みを中止しました。"},
        {"short plane", kelo2(cat({chunk(1000, u8(8)), pal, image(2, 2, 0, {layer("l", 1, Bytes{1, 2, 3})})})),
         "1番目の画像のレイヤの画像データが足りません。\n読み込みを中止しました。"},
        {"zero width", kelo2(cat({chunk(1000, u8(8)), pal, image(0, 2, 0, {layer("l", 1, Bytes{})})})),
         "画像サイズが正しくありません（0 x 2）。\n読み込みを中止しました。"},
        {"4001 wide", kelo2(cat({chunk(1000, u8(8)), pal, image(4001, 1, 0, {layer("l", 1, Bytes(4001, 1))})})),
         "画像サイズが正しくありません（4001 x 1）。\n読み込みを中止しました。"},
        {"65535 high", kelo2(cat({chunk(1000, u8(8)), pal, image(1, 65535, 0, {layer("l", 1, Bytes{})})})),
         "画像サイズが正しくありません（1 x 65535）。\n読み込みを中止しました。"},
    };
    for (int bpp : {2, 3, 5, 6, 7})
        cases.push_back({"depth " + std::to_string(bpp), withDepth(bpp),
                         std::to_string(bpp) + "ビットのKELO2ファイルはインポート出来ません。"});
    for (const auto& c : cases) {
        OpenResult result;
        EXPECT_FALSE(open(c.file, result)) << c.what;
        EXPECT_TRUE(result.documents.empty()) << c.what;
        ASSERT_EQ(reporter.messages.size(), 1u) << c.what;
        EXPECT_EQ(reporter.messages[0].text, c.text) << c.what;
        EXPECT_EQ(reporter.messages[0].caption, path) << c.what;
    }
    // Depths 1 and 4 store one byte per pixel, like 8.
    for (int bpp : {1, 4, 8}) {
        OpenResult result;
        EXPECT_TRUE(open(withDepth(bpp), result)) << bpp << ": " << reporter.lastMessage();
    }
}

} // namespace
} // namespace kelo
