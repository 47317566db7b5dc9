#include "document/FileTestSupport.h"
#include "GifBytes.h"
#include "document/ScriptedReporter.h"
#include "document/TwoLayerDocument.h"
#include "kelo/animation/gif/GifImage.h"
#include "kelo/animation/gif/GifSave.h"
#include "kelo/document/NativeFile.h"
#include "kelo/base/Reporter.h"

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>

using kelo::CGifImage;
using kelo::CKelodrawDoc;
using kelo::RecordingReporter;
using kelo::testing::ScriptedReporter;

namespace {

std::unique_ptr<CKelodrawDoc> twoLayers() { return kelo::testing::twoLayerDocument(4, 2); }


struct Saved {
    bool ok;
    CGifImage gif;
    bool exists;
};

Saved save(CKelodrawDoc& doc, RecordingReporter& rep, bool interactive = true) {
    kelo::registerNativeFormat();
    kelo::registerGifFormat();
    const std::string path = kelo::testing::processTempDir() + "save_test.gif";
    std::filesystem::remove(path);
    kelo::SaveOptions options;
    options.interactive = interactive;
    Saved s;
    s.ok = kelo::saveByExtension(doc, path, options, rep);
    s.exists = std::filesystem::exists(path);
    if (s.exists) {
        RecordingReporter quiet;
        EXPECT_TRUE(s.gif.Read(path, quiet)) << quiet.lastMessage();
    }
    return s;
}

const std::vector<std::uint8_t> kFlat = {20, 5, 3, 3, 3, 3, 3, 3};

} // namespace

TEST(GifSave, FlattensIntoOneFrameWithThePalette) {
    auto doc = twoLayers();
    doc->colourKeyEnabled = true;
    doc->colourKey = 3;
    RecordingReporter rep;
    const Saved s = save(*doc, rep);
    ASSERT_TRUE(s.ok) << rep.lastMessage();
    EXPECT_EQ(s.gif.version, 2);
    EXPECT_EQ(s.gif.colourResolution, 8);
    ASSERT_EQ(s.gif.globalTable.size(), 256u);
    EXPECT_EQ(s.gif.globalTable[15], doc->palette[15]);
    ASSERT_EQ(s.gif.frames.size(), 1u);
    const auto& f = *s.gif.frames[0];
    EXPECT_EQ(f.left, 0);
    EXPECT_EQ(f.width(), 4);
    EXPECT_EQ(f.height(), 2);
    EXPECT_EQ(f.pixels, kFlat);
    EXPECT_TRUE(f.transparent);
    EXPECT_EQ(f.transparentIndex, 3);
    // The after-save steps.
    EXPECT_EQ(doc->path, kelo::testing::processTempDir() + "save_test.gif");
    EXPECT_FALSE(doc->modified);
    ASSERT_FALSE(rep.statuses.empty());
    EXPECT_EQ(rep.statuses.back(), "保存しました - " + doc->path);
}

TEST(GifSave, SixteenColourRule) {
    struct Case {
        const char* what;
        kelo::Answer answer;
        bool interactive;
        bool ok;
        std::size_t tableSize;
        std::vector<std::uint8_t> pixels;
        bool flagAfter;
        std::size_t questions;
    };
    std::vector<std::uint8_t> cut = kFlat;
    cut[0] = 0;
    const Case cases[] = {
        {"yes keeps 16", kelo::Answer::Yes, true, true, 16, cut, true, 2},
        {"no gives 256", kelo::Answer::No, true, true, 256, kFlat, false, 2},
        {"cancel", kelo::Answer::Cancel, true, false, 0, {}, true, 2},
        {"batch keeps 256", kelo::Answer::Yes, false, true, 256, kFlat, false, 0},
    };
    for (const Case& c : cases) {
        auto doc = twoLayers();
        doc->sixteenColour = true;
        ScriptedReporter rep;
        rep.answers = {kelo::Answer::Yes, c.answer};  // the layer warning, then the 16-colour question
        const Saved s = save(*doc, rep, c.interactive);
        EXPECT_EQ(s.ok, c.ok) << c.what;
        EXPECT_EQ(rep.questions.size(), c.questions) << c.what;
        EXPECT_EQ(doc->sixteenColour, c.flagAfter) << c.what;
        if (!c.ok) {
            EXPECT_FALSE(s.exists) << c.what;
            EXPECT_TRUE(doc->modified) << c.what;
            continue;
        }
        EXPECT_EQ(s.gif.globalTable.size(), c.tableSize) << c.what;
        EXPECT_EQ(s.gif.colourResolution, c.tableSize == 16 ? 4 : 8) << c.what;
        EXPECT_EQ(s.gif.frames.at(0)->pixels, c.pixels) << c.what;
    }
    auto doc = twoLayers();
    RecordingReporter rep;
    doc->sixteenColour = true;
    rep.answer = kelo::Answer::Yes;
    save(*doc, rep);
    EXPECT_EQ(rep.questions.at(1),
              "画像もしくはパレットに16色以上の情報が含まれています。\n16色で保存しますか？\n\n"
              "「はい」･･･16色以上の情報を破棄し、16色で保存\n「いいえ」･･･256色で保存\n「キャンセル」･･･保存しません");
}

TEST(GifSave, QualifyingSixteenColourImageIsNotAskedAndKeyOutsideTheTableIsDropped) {
    auto doc = twoLayers();
    doc->layer(0).plane[0] = 15;
    doc->sixteenColour = true;
    doc->colourKeyEnabled = true;
    doc->colourKey = 16;  // not in a 16-entry table
    RecordingReporter rep;
    const Saved s = save(*doc, rep);
    ASSERT_TRUE(s.ok);
    ASSERT_EQ(rep.questions.size(), 1u);  // the layer warning only
    EXPECT_NE(rep.questions[0].find("GIF形式"), std::string::npos);
    EXPECT_EQ(s.gif.globalTable.size(), 16u);
    EXPECT_FALSE(s.gif.frames.at(0)->transparent);
    EXPECT_EQ(s.gif.frames.at(0)->pixels[0], 15);
}

TEST(GifSave, LayerWarningBeforeCombiningLayers) {
    const std::string dir = kelo::testing::processTempDir();
    const std::string gifPath = dir + "save_test.gif", kelPath = dir + "save_test.kel";
    struct Case {
        const char* what;
        kelo::Answer answer;
        bool ok, gifWritten, kelWritten;
        std::string pathAfter;
    };
    const Case cases[] = {
        {"GIF", kelo::Answer::Yes, true, true, false, gifPath},
        {"KELO", kelo::Answer::No, true, false, true, kelPath},
        {"cancel", kelo::Answer::Cancel, false, false, false, "/work/old.kel"},
    };
    for (const Case& c : cases) {
        std::filesystem::remove(kelPath);
        auto doc = twoLayers();
        ScriptedReporter rep;
        rep.answers = {c.answer};
        const Saved s = save(*doc, rep);
        EXPECT_EQ(s.ok, c.ok) << c.what;
        EXPECT_EQ(s.exists, c.gifWritten) << c.what;
        EXPECT_EQ(std::filesystem::exists(kelPath), c.kelWritten) << c.what;
        EXPECT_EQ(doc->path, c.pathAfter) << c.what;
        ASSERT_EQ(rep.questions.size(), 1u) << c.what;
        EXPECT_EQ(rep.questions[0],
                  "\u3000現在、レイヤ機能により、複数のレイヤが存在します。ここでGIF形式のまま保存すると、"
                  "レイヤは全て重なった状態で保存され、次回そのﾌｧｲﾙを開いたとしても、複数のレイヤの情報は"
                  "読み込まれません。\n\u3000レイヤ情報を失いたくない場合にはKELO形式で保存するようにして下さい。")
            << c.what;
    }
    std::filesystem::remove(kelPath);

    // One layer, or a batch save: nothing is asked.
    auto single = twoLayers();
    single->removeLayer(0);
    ScriptedReporter rep;
    EXPECT_TRUE(save(*single, rep).ok);
    auto batch = twoLayers();
    EXPECT_TRUE(save(*batch, rep, false).ok);
    EXPECT_TRUE(rep.questions.empty());
}
