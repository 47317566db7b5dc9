#include "document/FileTestSupport.h"
#include "GifBytes.h"
#include "kelo/animation/gif/GifImport.h"
#include "kelo/base/Reporter.h"
#include "kelo/base/SettingsStore.h"
#include "kelo/document/NativeFile.h"
#include "kelo/animation/gif/GifSave.h"

#include <gtest/gtest.h>

#include <map>

using kelo::CGifFrame;
using kelo::CGifImage;
using kelo::GifImportSettings;
using kelo::OpenOptions;
using kelo::OpenResult;
using kelo::RecordingReporter;

namespace {

const std::string kPath = "/pics/walk.gif";

class MemoryStore : public kelo::SettingsStore {
public:
    std::map<std::string, std::string> values;
    std::string key(std::string_view s, std::string_view k) { return std::string(s) + "/" + std::string(k); }
    std::int32_t readInt(std::string_view s, std::string_view k, std::int32_t fallback) override {
        auto it = values.find(key(s, k));
        return it == values.end() ? fallback : std::stoi(it->second);
    }
    void writeInt(std::string_view s, std::string_view k, std::int32_t v) override { values[key(s, k)] = std::to_string(v); }
    std::string readString(std::string_view s, std::string_view k, std::string_view fallback) override {
        auto it = values.find(key(s, k));
        return it == values.end() ? std::string(fallback) : it->second;
    }
    void writeString(std::string_view s, std::string_view k, std::string_view v) override { values[key(s, k)] = std::string(v); }
};

std::vector<kelo::PaletteEntry> table(int n, int base) {
    std::vector<kelo::PaletteEntry> t;
    for (int i = 0; i < n; ++i) t.push_back(kelo::rgb(std::uint8_t(base + i * 10), std::uint8_t(i), 0));
    return t;
}

CGifFrame& addFrame(CGifImage& gif, int x, int y, int w, int h, std::uint8_t fill) {
    CGifFrame& f = gif.addFrame();
    f.left = x;
    f.top = y;
    f.right = x + w;
    f.bottom = y + h;
    f.pixels.assign(std::size_t(w) * std::size_t(h), fill);
    return f;
}

// n frames of w × h on a w × h screen; frame i is filled with i % 8 + 1.
CGifImage animation(int n, int w = 4, int h = 3) {
    CGifImage gif;
    gif.screenWidth = w;
    gif.screenHeight = h;
    gif.colourResolution = 8;
    gif.globalTable = table(16, 0);
    gif.backgroundIndex = 9;
    for (int i = 0; i < n; ++i) addFrame(gif, 0, 0, w, h, std::uint8_t(i % 8 + 1)).delay = std::uint16_t(i + 1);
    return gif;
}

GifImportSettings mode(int m, std::string width = "640", bool records = false) {
    GifImportSettings s;
    s.readMode = m;
    s.imageWidth = std::move(width);
    s.updateAnmFrame = records;
    return s;
}

struct Guard {
    ~Guard() {
        kelo::setGifImportPrompt(nullptr);
    }
};

} // namespace

TEST(GifImport, SingleFrameTakesItsOwnSizeTableAndKey) {
    CGifImage gif;
    gif.screenWidth = 50;
    gif.screenHeight = 50;
    gif.colourResolution = 4;
    gif.globalTable = table(4, 100);
    gif.backgroundIndex = 2;
    CGifFrame& f = addFrame(gif, 5, 6, 3, 2, 1);
    f.pixels[4] = 3;
    RecordingReporter rep;
    OpenResult result;
    ASSERT_TRUE(kelo::importGifWith(gif, kPath, mode(0), result, rep));
    ASSERT_EQ(result.documents.size(), 1u);
    auto& doc = *result.documents[0];
    EXPECT_EQ(doc.width, 3);
    EXPECT_EQ(doc.height, 2);
    EXPECT_EQ(doc.layerCount, 1);
    EXPECT_EQ(doc.layer(0).plane, f.pixels);
    EXPECT_EQ(doc.palette[3], kelo::rgb(130, 3, 0));
    EXPECT_EQ(doc.palette[4], kelo::rgb(0, 0, 0));
    EXPECT_FALSE(doc.colourKeyEnabled);
    EXPECT_EQ(doc.colourKey, 2);  // the background index
    EXPECT_TRUE(doc.sixteenColour);
    EXPECT_TRUE(rep.messages.empty());

    f.localTable = table(2, 200);
    f.transparent = true;
    f.transparentIndex = 1;
    gif.colourResolution = 5;
    OpenResult again;
    ASSERT_TRUE(kelo::importGifWith(gif, kPath, mode(0), again, rep));
    EXPECT_EQ(again.documents[0]->palette[1], kelo::rgb(210, 1, 0));
    EXPECT_EQ(again.documents[0]->palette[3], kelo::rgb(0, 0, 0));
    EXPECT_TRUE(again.documents[0]->colourKeyEnabled);
    EXPECT_EQ(again.documents[0]->colourKey, 1);
    EXPECT_FALSE(again.documents[0]->sixteenColour);

    f.localTable.clear();
    gif.globalTable.clear();
    OpenResult bare;
    ASSERT_TRUE(kelo::importGifWith(gif, kPath, mode(0), bare, rep));
    EXPECT_EQ(rep.lastMessage(), "ＧＩＦファイル内にパレット情報が見つかりませんでした。");
    EXPECT_EQ(bare.documents[0]->palette[1], kelo::rgb(0, 0, 0));
}

TEST(GifImport, SideBySideGrid) {
    // Width setting 640 with a 100-pixel screen and 10 frames: 6 columns, 2 rows.
    CGifImage gif = animation(10, 100, 7);
    gif.frames[7]->left = 90;  // a frame partly outside its cell is cut at the cell
    gif.frames[7]->right = 190;
    RecordingReporter rep;
    OpenResult result;
    ASSERT_TRUE(kelo::importGifWith(gif, kPath, mode(0, "640", true), result, rep));
    auto& doc = *result.documents[0];
    EXPECT_EQ(doc.width, 600);
    EXPECT_EQ(doc.height, 14);
    EXPECT_EQ(doc.layerCount, 1);
    const auto& p = doc.layer(0).plane;
    auto at = [&](int x, int y) { return p[std::size_t(y) * 600 + std::size_t(x)]; };
    EXPECT_EQ(at(0, 0), 1);
    EXPECT_EQ(at(599, 6), 6);  // frame 5 in the last column
    EXPECT_EQ(at(0, 7), 7);  // frame 6 starts row 2
    EXPECT_EQ(at(100, 7), 9);
    EXPECT_EQ(at(189, 13), 9);  // frame 7's cell left of its offset keeps the background
    EXPECT_EQ(at(190, 13), 8);
    EXPECT_EQ(at(400, 13), 9);  // no frame 10 or 11: background
    ASSERT_EQ(doc.frameList.size(), 10u);
    const auto& r = doc.frameList[7];
    EXPECT_EQ(r.left, 190);
    EXPECT_EQ(r.top, 7);
    EXPECT_EQ(r.width, 10);
    EXPECT_EQ(r.height, 7);
    EXPECT_EQ(r.layer, 0);
    EXPECT_EQ(r.delayMs, 80);
    EXPECT_EQ(r.offsetX, 90);
    EXPECT_EQ(r.offsetY, 0);

    // Columns are at least 1 and at most the number of frames.
    OpenResult narrow, wide;
    ASSERT_TRUE(kelo::importGifWith(gif, kPath, mode(0, "5"), narrow, rep));
    EXPECT_EQ(narrow.documents[0]->width, 100);
    EXPECT_EQ(narrow.documents[0]->height, 70);
    ASSERT_TRUE(kelo::importGifWith(gif, kPath, mode(0, "4000"), wide, rep));
    EXPECT_EQ(wide.documents[0]->width, 1000);
    EXPECT_TRUE(wide.documents[0]->frameList.empty());
}

TEST(GifImport, SideBySideRefusesImagesAbove4000) {
    CGifImage gif = animation(3, 2000, 1333);
    RecordingReporter rep;
    OpenResult fits;
    EXPECT_TRUE(kelo::importGifWith(gif, kPath, mode(0, "4000"), fits, rep));  // 4000 × 2666
    gif = animation(3, 2001, 1334);
    OpenResult result;
    EXPECT_FALSE(kelo::importGifWith(gif, kPath, mode(0, "4000"), result, rep));
    EXPECT_EQ(rep.lastMessage(), "必要な画像サイズが最大値を超えたため、\n読み込むことが出来ません（2001 x 4002）。\n");
}

TEST(GifImport, LayersHoldOneFrameEach) {
    CGifImage gif = animation(3);
    gif.frames[2]->left = 1;
    gif.frames[2]->top = 1;
    gif.frames[2]->right = 3;
    gif.frames[2]->bottom = 2;
    gif.frames[2]->pixels.assign(2, 5);
    RecordingReporter rep;
    OpenResult result;
    ASSERT_TRUE(kelo::importGifWith(gif, kPath, mode(1, "640", true), result, rep));
    auto& doc = *result.documents[0];
    EXPECT_EQ(doc.width, 4);
    EXPECT_EQ(doc.layerCount, 3);
    EXPECT_EQ(doc.layer(0).plane, std::vector<std::uint8_t>(12, 1));  // frame 0 is the top layer
    EXPECT_EQ(doc.layer(1).plane, std::vector<std::uint8_t>(12, 2));
    EXPECT_EQ(doc.layer(2).plane, (std::vector<std::uint8_t>{9, 9, 9, 9, 9, 5, 5, 9, 9, 9, 9, 9}));
    EXPECT_EQ(doc.layer(2).nameBytes(), "noname002");
    ASSERT_EQ(doc.frameList.size(), 3u);
    EXPECT_EQ(doc.frameList[2].layer, 2);
    EXPECT_EQ(doc.frameList[2].left, 1);
    EXPECT_EQ(doc.frameList[2].width, 2);

    CGifImage many = animation(128);
    OpenResult refused;
    EXPECT_FALSE(kelo::importGifWith(many, kPath, mode(1), refused, rep));
    EXPECT_EQ(rep.lastMessage(), "フレーム総数がレイヤ最大数を超えているため、\n読み込むことが出来ません。");
    CGifImage most = animation(127);
    OpenResult fits;
    EXPECT_TRUE(kelo::importGifWith(most, kPath, mode(1), fits, rep));
    EXPECT_EQ(fits.documents[0]->layerCount, 127);
}

TEST(GifImport, LocalTablesAreMatchedToTheCommonPaletteAndKeysCombined) {
    CGifImage gif = animation(2);
    // Frame 1 has its own table: entry 1 is the global colour 7, entry 0 near global 3.
    CGifFrame& f = *gif.frames[1];
    f.localTable = {kelo::rgb(31, 2, 1), kelo::rgb(70, 7, 0)};
    f.pixels = {0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1};
    f.transparent = true;
    f.transparentIndex = 1;
    gif.frames[0]->transparent = true;
    gif.frames[0]->transparentIndex = 7;
    RecordingReporter rep;
    OpenResult result;
    ASSERT_TRUE(kelo::importGifWith(gif, kPath, mode(1, "640", true), result, rep));
    auto& doc = *result.documents[0];
    EXPECT_EQ(doc.layer(1).plane, (std::vector<std::uint8_t>{3, 7, 3, 7, 3, 7, 3, 7, 3, 7, 3, 7}));
    EXPECT_TRUE(doc.colourKeyEnabled);  // both frames transparent with 7 after matching
    EXPECT_EQ(doc.colourKey, 7);
    EXPECT_EQ(doc.frameList[1].colourKey, 7);
    EXPECT_TRUE(doc.frameList[1].colourKeyEnabled);

    gif.frames[0]->transparentIndex = 6;
    OpenResult mixed;
    ASSERT_TRUE(kelo::importGifWith(gif, kPath, mode(0), mixed, rep));
    EXPECT_FALSE(mixed.documents[0]->colourKeyEnabled);

    // Without a global table the first frame's table is the common palette and
    // that frame keeps its indices, even where its table repeats a colour.
    CGifImage own = animation(2);
    own.globalTable.clear();
    CGifFrame& first = *own.frames[0];
    first.localTable = {kelo::rgb(0, 0, 0), kelo::rgb(90, 0, 0), kelo::rgb(0, 90, 0), kelo::rgb(0, 0, 0)};
    first.pixels = {3, 3, 1, 2, 0, 3, 3, 3, 3, 3, 3, 3};
    for (auto& fr : own.frames) {
        fr->transparent = true;
        fr->transparentIndex = 3;
    }
    OpenResult kept;
    ASSERT_TRUE(kelo::importGifWith(own, kPath, mode(1), kept, rep));
    EXPECT_EQ(kept.documents[0]->layer(0).plane, first.pixels);
    EXPECT_EQ(kept.documents[0]->palette[3], kelo::rgb(0, 0, 0));
    EXPECT_TRUE(kept.documents[0]->colourKeyEnabled);
    EXPECT_EQ(kept.documents[0]->colourKey, 3);
}

TEST(GifImport, WindowsOneImagePerFrame) {
    CGifImage gif = animation(3);
    gif.frames[1]->localTable = table(2, 50);
    gif.frames[1]->left = 1;
    gif.frames[1]->right = 5;
    gif.frames[1]->transparent = true;
    gif.frames[1]->transparentIndex = 1;
    RecordingReporter rep;
    OpenResult result;
    ASSERT_TRUE(kelo::importGifWith(gif, kPath, mode(2, "640", true), result, rep));
    ASSERT_EQ(result.documents.size(), 3u);
    EXPECT_EQ(result.documents[0]->suggestedName, "walk_000");
    EXPECT_EQ(result.documents[2]->suggestedName, "walk_002");
    EXPECT_FALSE(result.documents[0]->modified);
    EXPECT_TRUE(result.documents[1]->modified);
    auto& second = *result.documents[1];
    EXPECT_EQ(second.palette[1], kelo::rgb(60, 1, 0));
    EXPECT_EQ(second.layer(0).plane, std::vector<std::uint8_t>(12, 2));
    EXPECT_TRUE(second.colourKeyEnabled);
    ASSERT_EQ(second.frameList.size(), 1u);
    EXPECT_EQ(second.frameList[0].left, 0);
    EXPECT_EQ(second.frameList[0].width, 4);
    EXPECT_EQ(second.frameList[0].offsetX, 1);
    EXPECT_EQ(second.frameList[0].delayMs, 20);
    EXPECT_EQ(second.frameList[0].colourKey, 1);

    CGifImage many = animation(130, 1, 1);
    OpenResult capped;
    RecordingReporter rep2;
    ASSERT_TRUE(kelo::importGifWith(many, kPath, mode(2), capped, rep2));
    EXPECT_EQ(capped.documents.size(), 128u);
    EXPECT_EQ(rep2.lastMessage(), "同時に開くことの出来る画像の数を超えました。\n読み込みを中断します。");

    // Windows already open leave fewer places: with 120 open, 8 images.
    OpenResult fewer;
    RecordingReporter rep3;
    ASSERT_TRUE(kelo::importGifWith(many, kPath, mode(2), fewer, rep3, 8));
    EXPECT_EQ(fewer.documents.size(), 8u);
    ASSERT_EQ(rep3.messages.size(), 1u);
    EXPECT_EQ(rep3.lastMessage(), "同時に開くことの出来る画像の数を超えました。\n読み込みを中断します。");
}

TEST(GifImport, SettingsComeFromThePromptTheStoreOrBatchOptions) {
    Guard guard;
    CGifImage gif = animation(2);
    gif.frames[1]->localTable = table(2, 0);
    gif.comment = "hello";
    RecordingReporter rep;

    // Batch: the mode from the options, nothing asked.
    OpenOptions batch;
    batch.interactive = false;
    batch.gifImportMode = 1;
    OpenResult r1;
    ASSERT_TRUE(kelo::importGif(gif, kPath, r1, batch, rep));
    EXPECT_EQ(r1.documents[0]->layerCount, 2);
    EXPECT_TRUE(rep.questions.empty());

    // Interactive without a dialog: the stored settings, then the question.
    MemoryStore store;
    OpenOptions stored;
    stored.settings = &store;
    store.writeInt("Dialog\\AnmGifImport", "m_nReadMode", 2);
    OpenResult r2;
    ASSERT_TRUE(kelo::importGif(gif, kPath, r2, stored, rep));
    EXPECT_EQ(r2.documents.size(), 2u);
    EXPECT_TRUE(rep.questions.empty());  // mode 2 keeps the frames' own tables
    store.writeInt("Dialog\\AnmGifImport", "m_nReadMode", 0);
    rep.answer = kelo::Answer::No;
    OpenResult r3;
    EXPECT_FALSE(kelo::importGif(gif, kPath, r3, stored, rep));
    ASSERT_EQ(rep.questions.size(), 1u);
    EXPECT_EQ(rep.questions[0],
              "このアニメーションGIFファイルには固有パレットが存在します。\n"
              "1つのデータへまとめて読み込む際に、共通パレットの近似色へ置き換えられます。\n"
              "よって正確な色で読み込まれない可能性があります。\n\nよろしいですか");

    // With the dialog installed: it sees the file and the stored values; its
    // answer is used and stored; Cancel aborts.
    kelo::GifFileInfo seen;
    GifImportSettings offered;
    bool accept = true;
    kelo::setGifImportPrompt([&](const kelo::GifFileInfo& info, GifImportSettings& s, kelo::Reporter&) {
        seen = info;
        offered = s;
        s = mode(1, "320", true);
        return accept;
    });
    OpenResult r4;
    ASSERT_TRUE(kelo::importGif(gif, kPath, r4, stored, rep));
    EXPECT_EQ(seen.frameCount, 2);
    EXPECT_TRUE(seen.localTables);
    EXPECT_EQ(offered.readMode, 0);
    EXPECT_EQ(r4.documents[0]->layerCount, 2);
    EXPECT_EQ(r4.documents[0]->frameList.size(), 2u);
    EXPECT_EQ(store.values["Dialog\\AnmGifImport/m_nReadMode"], "1");
    EXPECT_EQ(store.values["Dialog\\AnmGifImport/m_strImageWidth"], "320");
    EXPECT_EQ(store.values["Dialog\\AnmGifImport/m_bUpdateAnmFrame"], "1");
    accept = false;
    OpenResult r5;
    EXPECT_FALSE(kelo::importGif(gif, kPath, r5, stored, rep));
    EXPECT_TRUE(r5.documents.empty());

    EXPECT_EQ(kelo::gifFileInfoText(kelo::describeGif(gif)),
              "・フレーム総数 : 2\r\n・スクリーンサイズ : 4 x 3\r\n・共通パレット : 有り\r\n"
              "・固有パレット : 有り\r\n・コメント : hello\r\n");
}

TEST(GifImport, OpensThroughTheDispatch) {
    kelo::registerNativeFormat();
    kelo::registerGifFormat();
    const std::string path = kelo::testing::processTempDir() + "dispatch.gif";
    giftest::GifBytes g;
    g.header(2, 1).image(0, 0, 2, 1, {1, 2}).trailer();
    ASSERT_TRUE(giftest::writeFile(path, g.b));
    RecordingReporter rep;
    OpenResult result;
    ASSERT_TRUE(kelo::openByExtension(path, result, OpenOptions{}, rep));
    EXPECT_EQ(result.documents[0]->layer(0).plane, (std::vector<std::uint8_t>{1, 2}));

    giftest::GifBytes bad;
    bad.header(2, 1).raw({0x2C}).u16(0).u16(0).u16(2).u16(1).raw({0, 9, 1, 0, 0});
    ASSERT_TRUE(giftest::writeFile(path, bad.b));
    OpenResult none;
    EXPECT_FALSE(kelo::openByExtension(path, none, OpenOptions{}, rep));
    EXPECT_EQ(rep.lastMessage(), "画像のデコードに失敗しました。\n最小ビット数が異常です：9\n\n読み込みを中断します。\n\n" + path);
}
