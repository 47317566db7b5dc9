// Icon files: the stored layout with masks and the black colour of
// transparent pixels, several images, the usable images of a file (bitmaps
// of 8 bits or fewer, palette PNG streams), the 4-bit mask rule, the save
// through the dispatch and the refusals.
#include "PngTestFile.h"
#include "RefusalCases.h"
#include "ScriptedReporter.h"
#include "kelo/base/Reporter.h"
#include "kelo/document/FileDispatch.h"
#include "kelo/document/NativeFile.h"
#include "kelo/document/formats/IcoFile.h"

#include <gtest/gtest.h>

using kelo::IconEntry;
using kelo::IndexedImage;
using kelo::RecordingReporter;
using namespace kelo::testing;

namespace {

std::uint32_t u32(const Bytes& b, std::size_t at) {
    return std::uint32_t(b[at] | b[at + 1] << 8 | b[at + 2] << 16 | b[at + 3] << 24);
}
std::uint32_t u16(const Bytes& b, std::size_t at) { return std::uint32_t(b[at] | b[at + 1] << 8); }

kelo::Palette paletteWithBlackAt(int black) {
    kelo::Palette p{};
    for (int i = 0; i < 256; ++i) p[i] = kelo::rgb(std::uint8_t(i + 1), 40, std::uint8_t(200 - i / 2));
    if (black >= 0) p[black] = kelo::rgb(0, 0, 0);
    return p;
}

bool decode(const Bytes& b, IndexedImage& out, RecordingReporter& rep) {
    std::vector<IndexedImage> images;
    const bool ok = kelo::decodeIcon(b.data(), b.size(), images, "pic.ico", rep);
    if (ok) out = std::move(images.front());
    return ok;
}

// A directory around images already encoded (each with its bit count).
Bytes iconOf(const std::vector<std::pair<int, Bytes>>& images) {
    Bytes b;
    put16(b, 0);
    put16(b, 1);
    put16(b, std::uint32_t(images.size()));
    std::uint32_t at = 6 + 16 * std::uint32_t(images.size());
    for (const auto& [bits, data] : images) {
        b.insert(b.end(), {16, 16, 0, 0});
        put16(b, 1);
        put16(b, std::uint32_t(bits));
        put32(b, std::uint32_t(data.size()));
        put32(b, at);
        at += std::uint32_t(data.size());
    }
    for (const auto& image : images) append(b, image.second);
    return b;
}

// The image data of one entry of an encoded file.
Bytes imageData(const Bytes& file, int index) {
    const std::size_t entry = 6 + 16 * std::size_t(index);
    return Bytes(file.begin() + long(u32(file, entry + 12)), file.begin() + long(u32(file, entry + 12) + u32(file, entry + 8)));
}

// A 32-bit bitmap image (not usable).
Bytes truecolourImage() {
    Bytes b;
    put32(b, 40);
    put32(b, 2);
    put32(b, 4);
    put16(b, 1);
    put16(b, 32);
    b.resize(40 + 2 * 2 * 4 + 2 * 4, 0x33);
    return b;
}

} // namespace

TEST(IconWriter, LayoutMasksAndTheBlackOfTransparentPixels) {
    // 5 × 2 in 8 bits, index 9 transparent, the first black entry at 3; and
    // 3 × 1 in 4 bits without transparency.
    const Bytes first = {9, 1, 2, 9, 4, 5, 6, 7, 8, 9};
    const Bytes second = {1, 2, 30};
    const kelo::Palette palette = paletteWithBlackAt(3);
    std::vector<IconEntry> images(2);
    images[0] = {first.data(), 5, 2, &palette, 8, 9};
    images[1] = {second.data(), 3, 1, &palette, 4, -1};
    Bytes file;
    bool missingBlack = true;
    ASSERT_TRUE(kelo::encodeIcon(images, file, missingBlack));
    EXPECT_FALSE(missingBlack);
    EXPECT_EQ(u16(file, 0), 0u);
    EXPECT_EQ(u16(file, 2), 1u);
    EXPECT_EQ(u16(file, 4), 2u);
    const std::size_t size0 = 40 + 1024 + 8 * 2 + 4 * 2, size1 = 40 + 64 + 4 + 4;
    const std::uint32_t entry0[] = {5, 2, 0, 0};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(file[6 + i], entry0[i]);
    EXPECT_EQ(u16(file, 6 + 4), 1u);   // planes
    EXPECT_EQ(u16(file, 6 + 6), 8u);   // bit count
    EXPECT_EQ(u32(file, 6 + 8), size0);
    EXPECT_EQ(u32(file, 6 + 12), 38u);  // 6 + 16 × 2
    EXPECT_EQ(u16(file, 22 + 6), 4u);
    EXPECT_EQ(u32(file, 22 + 8), size1);
    EXPECT_EQ(u32(file, 22 + 12), 38 + size0);
    ASSERT_EQ(file.size(), 38 + size0 + size1);

    const Bytes image0 = imageData(file, 0);
    EXPECT_EQ(u32(image0, 0), 40u);
    EXPECT_EQ(u32(image0, 4), 5u);
    EXPECT_EQ(u32(image0, 8), 4u);  // the height doubled
    EXPECT_EQ(u16(image0, 14), 8u);
    // Colour rows bottom-up (the transparent 9s black, index 3), then the mask.
    const std::size_t rows = 40 + 1024;
    EXPECT_EQ(Bytes(image0.begin() + rows, image0.begin() + rows + 16),
              (Bytes{5, 6, 7, 8, 3, 0, 0, 0, 3, 1, 2, 3, 4, 0, 0, 0}));
    EXPECT_EQ(Bytes(image0.begin() + rows + 16, image0.end()), (Bytes{0b00001000, 0, 0, 0, 0b10010000, 0, 0, 0}));
    const Bytes image1 = imageData(file, 1);
    EXPECT_EQ(Bytes(image1.begin() + 40 + 64, image1.end()), (Bytes{0x12, 0x00, 0, 0, 0, 0, 0, 0}));

    // No black entry: index 0 instead, said once however many images there are.
    const kelo::Palette noBlack = paletteWithBlackAt(-1);
    images[0].palette = &noBlack;
    images[1] = images[0];
    ASSERT_TRUE(kelo::encodeIcon(images, file, missingBlack));
    EXPECT_TRUE(missingBlack);
    EXPECT_EQ(imageData(file, 0)[rows + 8], 0);
    TempDir dir;
    RecordingReporter rep;
    ASSERT_TRUE(kelo::writeIconFile(dir.file("a.ico"), images, rep));
    ASSERT_EQ(rep.messages.size(), 1u);
    EXPECT_EQ(rep.messages[0].text,
              "パレットの中に黒色が存在しないため、正しく透過されません。\nあらかじめ1色でも黒をパレット内に作っておいてください。");
}

TEST(IconReader, UsableImagesAndTheFourBitMask) {
    const kelo::Palette palette = paletteWithBlackAt(0);
    const Bytes pixels8 = {9, 1, 2, 9, 4, 5, 6, 7, 8, 9};
    const Bytes pixels4 = {1, 2, 3, 4, 5, 6};
    std::vector<IconEntry> images(2);
    images[0] = {pixels4.data(), 3, 2, &palette, 4, 2};  // the 2 becomes masked
    images[1] = {pixels8.data(), 5, 2, &palette, 8, 9};  // 8 bits: the mask is not applied
    Bytes written;
    bool missingBlack = false;
    ASSERT_TRUE(kelo::encodeIcon(images, written, missingBlack));
    // A truecolour image first, then the two above, then a palette PNG stream.
    PngSpec png;
    png.width = 3;
    png.height = 1;
    png.samples = {7, 8, 9};
    const Bytes file = iconOf({{32, truecolourImage()}, {4, imageData(written, 0)}, {8, imageData(written, 1)}, {8, makePng(png)}});
    std::vector<IndexedImage> out;
    RecordingReporter rep;
    ASSERT_TRUE(kelo::decodeIcon(file.data(), file.size(), out, "pic.ico", rep)) << rep.lastMessage();
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(out[0].pixels, (Bytes{1, 16, 3, 4, 5, 6}));
    EXPECT_EQ(out[0].palette[16], kelo::rgb(0, 127, 127));
    EXPECT_EQ(out[0].palette[15], palette[15]);
    EXPECT_EQ(out[0].bitsPerPixel, 4);
    EXPECT_EQ(out[1].pixels, (Bytes{0, 1, 2, 0, 4, 5, 6, 7, 8, 0}));  // the colour bits as stored
    EXPECT_EQ(out[1].palette[255], palette[255]);
    EXPECT_EQ(out[2].pixels, (Bytes{7, 8, 9}));
    EXPECT_EQ(out[2].width, 3);
    // At most as many as asked for.
    ASSERT_TRUE(kelo::decodeIcon(file.data(), file.size(), out, "pic.ico", rep, 1));
    EXPECT_EQ(out.size(), 1u);
}

TEST(IconReader, RefusesWithTheMessageOfTheFault) {
    Bytes notIcon = iconOf({{32, truecolourImage()}});
    notIcon[0] = 1;
    Bytes offsetOutside = iconOf({{8, truecolourImage()}});
    offsetOutside[6 + 12] = 0xFF;
    offsetOutside[6 + 13] = 0xFF;
    const Bytes cutImage = [] {
        const kelo::Palette palette = paletteWithBlackAt(0);
        const Bytes pixels(16 * 16, 1);
        std::vector<IconEntry> images = {{pixels.data(), 16, 16, &palette, 8, -1}};
        Bytes written;
        bool missing = false;
        kelo::encodeIcon(images, written, missing);
        written.resize(written.size() - 100);  // the rows end early
        return written;
    }();
    const std::vector<Refusal> cases = {
        {"empty", Bytes{}, "ファイルを読み込めませんでした。"},
        {"not an icon", notIcon, "ファイルを読み込めませんでした。"},
        {"no images", iconOf({}), "画像データが含まれていませんでした。"},
        {"only 32 bits", iconOf({{32, truecolourImage()}}), "読み込み可能な画像がありませんでした。"},
        {"offset outside", offsetOutside, "読み込み可能な画像がありませんでした。"},
        {"rows cut", cutImage, "読み込み可能な画像がありませんでした。"},
    };
    expectRefusals(cases, decode, "pic.ico");
}

TEST(IconFormat, OpensEveryImageAndSavesOnePicture) {
    kelo::registerNativeFormat();
    kelo::registerIconFormat();
    TempDir dir;
    const kelo::Palette palette = paletteWithBlackAt(0);
    const Bytes a(4 * 4, 3), b(2 * 2, 5), c(1, 6);
    const std::vector<IconEntry> images = {{a.data(), 4, 4, &palette, 8, -1},
                                           {b.data(), 2, 2, &palette, 8, -1},
                                           {c.data(), 1, 1, &palette, 4, -1}};
    RecordingReporter rep;
    ASSERT_TRUE(kelo::writeIconFile(dir.file("three.ico"), images, rep));
    kelo::OpenOptions options;
    kelo::OpenResult opened;
    ASSERT_TRUE(kelo::openByExtension(dir.file("three.ico"), opened, options, rep)) << rep.lastMessage();
    ASSERT_EQ(opened.documents.size(), 3u);
    EXPECT_EQ(opened.documents[0]->width, 4);
    EXPECT_FALSE(opened.documents[0]->modified);
    EXPECT_EQ(opened.documents[1]->layer(0).plane, b);
    EXPECT_TRUE(opened.documents[1]->modified);
    EXPECT_EQ(opened.documents[1]->suggestedName, "three_001");
    EXPECT_TRUE(opened.documents[2]->sixteenColour);
    options.windowRoom = 2;
    ASSERT_TRUE(kelo::openByExtension(dir.file("three.ico"), opened, options, rep));
    EXPECT_EQ(opened.documents.size(), 2u);

    // Saving: at most 128 on a side.
    auto doc = std::make_unique<kelo::CKelodrawDoc>();
    doc->initialise(129, 16, palette, 1);
    EXPECT_FALSE(kelo::saveByExtension(*doc, dir.file("big.ico"), {}, rep));
    EXPECT_EQ(rep.lastMessage(), "画像ファイルが大きすぎです\nアイコンファイルを保存出来ませんでした");
    EXPECT_FALSE(std::filesystem::exists(dir.file("big.ico")));

    // A 16-colour picture with the colour key on: pixels of the background
    // colour 40 pass the 16-colour rule and become transparent.
    doc->initialise(3, 1, palette, 1);
    doc->layer(0).plane = {1, 40, 2};
    for (int i = 16; i < 256; ++i) doc->palette[i] = kelo::PaletteEntry{};
    doc->palette[40] = kelo::rgb(9, 9, 9);  // its entry need not be black
    doc->sixteenColour = true;
    doc->colourKeyEnabled = true;
    doc->colourKey = 40;
    ScriptedReporter asked;
    ASSERT_TRUE(kelo::saveByExtension(*doc, dir.file("key.ico"), {}, asked)) << asked.lastMessage();
    EXPECT_TRUE(asked.questions.empty());
    EXPECT_EQ(doc->path, dir.file("key.ico"));
    std::vector<IndexedImage> back;
    ASSERT_TRUE(kelo::readIconFile(dir.file("key.ico"), back, rep));
    EXPECT_EQ(back.at(0).bitsPerPixel, 4);
    EXPECT_EQ(back.at(0).pixels, (Bytes{1, 16, 2}));  // masked: index 16 when read
    // The background colour from the view wins over the colour key.
    kelo::SaveOptions fromView;
    fromView.backgroundIndex = 2;
    doc->sixteenColour = false;
    ASSERT_TRUE(kelo::saveByExtension(*doc, dir.file("view.ico"), fromView, asked));
    ASSERT_TRUE(kelo::readIconFile(dir.file("view.ico"), back, rep));
    EXPECT_EQ(back.at(0).pixels, (Bytes{1, 40, 0}));  // 8 bits: the mask is not applied, the colour is black
}
