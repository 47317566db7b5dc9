// The export and per-layer saves and the dialogs' type lists: which plane,
// which transparent index and how many colours each choice writes, the
// numbered files, the stored settings, the per-layer endings, the icon file
// of several images, and the filter texts and type choices of the dialogs.
#include "FileTestSupport.h"
#include "kelo/base/IniStore.h"
#include "kelo/base/Reporter.h"
#include "kelo/document/formats/BmpFile.h"
#include "kelo/document/formats/FileFilters.h"
#include "kelo/document/formats/IcoFile.h"
#include "kelo/document/formats/IconSave.h"
#include "kelo/document/formats/LayerSave.h"
#include "kelo/document/formats/PictureExport.h"
#include "kelo/document/formats/PngFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

using kelo::CKelodrawDoc;
using kelo::ExportSettings;
using kelo::IndexedImage;
using kelo::RecordingReporter;
using namespace kelo::testing;
namespace fs = std::filesystem;

namespace {

// Three layers of 3 × 1 over transparent index 7: the top one draws 20 at
// x 0, the middle one (hidden) 2 at x 1, the bottom one 5 everywhere.
std::unique_ptr<CKelodrawDoc> threeLayers() {
    auto doc = std::make_unique<CKelodrawDoc>();
    kelo::Palette palette{};
    for (int i = 0; i < 256; ++i) palette[i] = kelo::rgb(std::uint8_t(i), 1, 2);
    doc->initialise(3, 1, palette, 5);
    doc->transparentIndex = 7;
    for (const Bytes& plane : {Bytes{7, 2, 7}, Bytes{20, 7, 7}}) {
        auto layer = doc->CreateLayer();
        layer->plane = plane;
        doc->insertLayer(0, std::move(layer));
    }
    doc->layer(1).visible = 0;
    doc->editLayer = 0;
    doc->path = "/work/kept.kel";
    doc->modified = true;
    return doc;
}

IndexedImage readPng(const std::string& path) {
    IndexedImage image;
    RecordingReporter rep;
    EXPECT_TRUE(kelo::readPngFile(path, image, rep)) << path << ": " << rep.lastMessage();
    return image;
}

} // namespace

TEST(PictureExport, SaveTypesTransparencyAndColours) {
    TempDir dir;
    auto doc = threeLayers();
    doc->palette[20] = kelo::rgb(20, 1, 2);
    struct Case {
        const char* what;
        ExportSettings settings;
        Bytes pixels;
        int transparent;
        int bits;
        bool interlaced;
    };
    const Case cases[] = {
        {"all layers", {0, 0, 0, 0}, {20, 2, 5}, -1, 8, false},
        {"edit layer, its transparent colour", {1, 1, 0, 0}, {20, 7, 7}, 7, 8, false},
        {"visible layers, background", {2, 2, 0, 1}, {20, 5, 5}, 9, 8, true},
        {"all layers, pixel (0, 0), 16 colours", {0, 3, 1, 0}, {0, 2, 5}, 20, 4, false},
    };
    for (const Case& c : cases) {
        RecordingReporter rep;
        const std::string path = dir.file("out.png");
        ASSERT_TRUE(kelo::exportPng(*doc, path, c.settings, 9, rep)) << c.what;
        const IndexedImage image = readPng(path);
        EXPECT_EQ(image.pixels, c.pixels) << c.what;
        // A transparent index outside the 16-entry table is left out.
        EXPECT_EQ(image.transparentIndex, c.bits == 4 && c.transparent >= 16 ? -1 : c.transparent) << c.what;
        EXPECT_EQ(image.bitsPerPixel, c.bits) << c.what;
        EXPECT_EQ(rep.statuses.back(), "保存しました - " + path) << c.what;
    }
    EXPECT_EQ(doc->path, "/work/kept.kel");
    EXPECT_TRUE(doc->modified);
}

TEST(PictureExport, EveryLayerIntoNumberedFilesUntilOneFails) {
    TempDir dir;
    auto doc = threeLayers();
    RecordingReporter rep;
    ASSERT_TRUE(kelo::exportPng(*doc, dir.file("a.png"), {3, 0, 0, 0}, 0, rep));
    for (int i = 0; i < 3; ++i) EXPECT_EQ(readPng(dir.file("a_00" + std::to_string(i) + ".png")).pixels, doc->layer(i).plane);
    EXPECT_FALSE(fs::exists(dir.file("a.png")));
    EXPECT_EQ(kelo::numberedExportPath("/x/b", 12, ".gif"), "/x/b_012.gif");
    EXPECT_EQ(kelo::numberedExportPath("/x.y/b.PNG", 0, ".png"), "/x.y/b_000.png");

    int calls = 0;
    const kelo::ExportWriter failSecond = [&](const std::string&, const kelo::ExportPicture&) { return ++calls < 2; };
    EXPECT_FALSE(kelo::exportPictures(*doc, dir.file("b.png"), {3, 0, 0, 0}, 0, ".png", failSecond, rep));
    EXPECT_EQ(calls, 2);
}

TEST(PictureExport, SettingsAreKeptUnderTheirKeys) {
    TempDir dir;
    kelo::IniStore store(dir.file("kelo.ini"));
    EXPECT_EQ(kelo::loadPngExportSettings(&store).saveType, 0);
    kelo::storePngExportSettings(&store, {3, 2, 1, 1});
    kelo::storeGifExportSettings(&store, {1, 3, 1, 0});
    const std::map<std::string, int> expected = {{"m_iSaveType", 3}, {"m_iTransType", 2}, {"m_iColorType", 1},
                                                 {"m_iInterType", 1}, {"m_nSaveType", 1}, {"m_nTransType", 3},
                                                 {"m_nColorType", 1}};
    for (const auto& [key, value] : expected) EXPECT_EQ(store.readInt("Dialog\\SaveAsPng", key, -1), value) << key;
    const ExportSettings png = kelo::loadPngExportSettings(&store), gif = kelo::loadGifExportSettings(&store);
    EXPECT_EQ(png.transparency, 2);
    EXPECT_EQ(png.interlace, 1);
    EXPECT_EQ(gif.saveType, 1);
    EXPECT_EQ(gif.transparency, 3);
    store.writeInt("Dialog\\SaveAsPng", "m_iSaveType", 9);  // out of range: the default
    EXPECT_EQ(kelo::loadPngExportSettings(&store).saveType, 0);
    EXPECT_EQ(kelo::loadPngExportSettings(nullptr).colours, 0);
}

TEST(LayerSave, EndingsPlanesAndNumberedNames) {
    TempDir dir;
    auto doc = threeLayers();
    doc->editLayer = 1;
    RecordingReporter rep;
    ASSERT_TRUE(kelo::saveEditLayerPicture(*doc, dir.file("edit.BMP"), rep));
    IndexedImage image;
    ASSERT_TRUE(kelo::readBmpFile(dir.file("edit.BMP"), image, rep));
    EXPECT_EQ(image.pixels, (Bytes{7, 2, 7}));
    EXPECT_EQ(image.bitsPerPixel, 8);
    EXPECT_EQ(image.palette[200], doc->palette[200]);
    EXPECT_EQ(rep.statuses.back(), "保存しました - " + dir.file("edit.BMP"));

    // Every layer of a three-layer document saved as a.png: a_000 … a_002.png.
    doc->colourKeyEnabled = true;  // the per-layer PNG has no transparency
    ASSERT_TRUE(kelo::saveEveryLayerPicture(*doc, dir.file("a.png"), rep));
    for (int i = 0; i < 3; ++i) {
        const IndexedImage layer = readPng(dir.file("a_00" + std::to_string(i) + ".png"));
        EXPECT_EQ(layer.pixels, doc->layer(i).plane) << i;
        EXPECT_EQ(layer.transparentIndex, -1);
        EXPECT_EQ(layer.bitsPerPixel, 8);
    }
    EXPECT_EQ(kelo::everyLayerPath("/p/x.PNG", 7), "/p/x_007.PNG");
    EXPECT_EQ(doc->path, "/work/kept.kel");
    EXPECT_TRUE(doc->modified);

    EXPECT_FALSE(kelo::saveEditLayerPicture(*doc, dir.file("a.gif"), rep));
    EXPECT_EQ(rep.lastMessage(), "拡張子不明 - 保存出来ませんでした");
    EXPECT_FALSE(fs::exists(dir.file("a.gif")));
}

TEST(IconSave, SeveralImagesWithTheirOwnColoursAndTransparency) {
    TempDir dir;
    auto first = threeLayers();
    auto second = threeLayers();
    second->layer(2).plane = {30, 30, 1};
    second->palette[0] = kelo::rgb(0, 0, 0);
    RecordingReporter rep;
    const std::vector<kelo::IconImageChoice> choices = {{first.get(), false, 20}, {second.get(), true, -1}};
    ASSERT_TRUE(kelo::saveIconImages(choices, dir.file("two.ico"), rep));
    std::vector<IndexedImage> images;
    ASSERT_TRUE(kelo::readIconFile(dir.file("two.ico"), images, rep));
    ASSERT_EQ(images.size(), 2u);
    EXPECT_EQ(images[0].bitsPerPixel, 8);
    EXPECT_EQ(images[1].bitsPerPixel, 4);
    EXPECT_EQ(images[1].pixels, (Bytes{0, 2, 1}));  // 30 is no 16-colour index
    EXPECT_TRUE(kelo::fitsInIcon(*first));
    first->width = 129;
    EXPECT_FALSE(kelo::fitsInIcon(*first));
}

TEST(FileFilters, TheDialogsTypeLists) {
    EXPECT_EQ(kelo::filterString(kelo::openDialogFilters({{"PCX形式", "*.pcx"}})),
              "全ての画像ﾌｧｲﾙ |*.bmp;*.png;*.gif;*.mag;*.ico;*.kel;*.pcx|標準ﾋﾞｯﾄﾏｯﾌﾟﾌｧｲﾙ (*.bmp)|*.bmp|PNG形式 (*.png)|*.png|"
              "GIF形式 (*.gif)|*.gif|MAG形式 (*.mag)|*.mag|ｱｲｺﾝ形式 (*.ico)|*.ico|KELO形式 (*.kel)|*.kel|PCX形式|*.pcx|"
              "全てのﾌｧｲﾙ (*.*)|*.*||");
    EXPECT_EQ(kelo::filterString(kelo::saveAsDialogFilters()),
              "標準ﾋﾞｯﾄﾏｯﾌﾟﾌｧｲﾙ (*.bmp)|*.bmp|PNG形式 (*.png)|*.png|GIF形式 (*.gif)|*.gif|ｱｲｺﾝ形式 (*.ico)|*.ico|"
              "KELO形式 (*.kel)|*.kel|全てのﾌｧｲﾙ (*.*)|*.*||");
    EXPECT_EQ(kelo::filterString(kelo::layerSaveFilters()),
              "標準ﾋﾞｯﾄﾏｯﾌﾟﾌｧｲﾙ (*.bmp)|*.bmp|PNG形式 (*.png)|*.png|全てのﾌｧｲﾙ (*.*)|*.*||");

    struct Case {
        const char* path;
        const char* stored;
        int type;
    };
    const Case cases[] = {{"/a/b.PNG", ".gif", 2}, {"/a/b.kel", "", 5}, {"", ".ico", 4}, {"/a/b.mag", "gif", 3},
                          {"", "", 1}, {"/a/b", ".xyz", 1}};
    for (const Case& c : cases) EXPECT_EQ(kelo::saveAsType(c.path, c.stored), c.type) << c.path << " " << c.stored;
    const bool expected[7][2] = {{false, false}, {false, true}, {true, true}, {true, true}, {true, true},
                                 {false, false}, {false, false}};
    for (int type = 0; type <= 6; ++type) {
        EXPECT_EQ(kelo::saveAsBoxes(type).colourKey, expected[type][0]) << type;
        EXPECT_EQ(kelo::saveAsBoxes(type).sixteenColours, expected[type][1]) << type;
    }
}
