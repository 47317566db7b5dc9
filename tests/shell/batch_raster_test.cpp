// Batch mode with the raster formats: every format by extension, and the
// per-layer outputs --layer N and --every-layer.
#include "kelo/base/Reporter.h"
#include "kelo/document/NativeFile.h"
#include "kelo/document/formats/BmpFile.h"
#include "kelo/document/formats/IcoFile.h"
#include "kelo/document/formats/PngFile.h"
#include "kelo/shell/batch/Batch.h"

#include "document/FileTestSupport.h"
#include "shell/BatchRun.h"

#include <filesystem>
#include <sstream>

namespace kelo {
namespace {

using namespace kelo::testing;

// Three layers 3 × 2 over transparent index 0: layer i is all i + 1 but for
// pixel i, which is transparent.
std::string threeLayers(const TempDir& dir) {
    CKelodrawDoc doc;
    Palette palette{};
    for (int i = 0; i < 256; ++i) palette[i] = rgb(std::uint8_t(i), std::uint8_t(i * 2), 7);
    doc.initialise(3, 2, palette, 3);
    doc.layer(0).plane[2] = 0;
    for (int i = 1; i >= 0; --i) {
        auto layer = doc.CreateLayer();
        std::fill(layer->plane.begin(), layer->plane.end(), std::uint8_t(i + 1));
        layer->plane[std::size_t(i)] = 0;
        doc.insertLayer(0, std::move(layer));
    }
    SilentReporter quiet;
    const std::string path = dir.file("three.kel");
    EXPECT_TRUE(writeNativeFile(doc, path, false, quiet));
    return path;
}

Plane pixelsOf(const std::string& path) {
    IndexedImage image;
    RecordingReporter rep;
    const bool png = path.ends_with(".png") || path.ends_with(".PNG");
    EXPECT_TRUE(png ? readPngFile(path, image, rep) : readBmpFile(path, image, rep)) << path << rep.lastMessage();
    return image.pixels;
}

} // namespace

TEST(BatchRaster, EveryFormatByItsExtension) {
    TempDir dir;
    const std::string kel = threeLayers(dir);
    // Flattened: layer 0 shows 1 but at 0, then layer 1's 2 at 0, …
    const Plane flat = {2, 1, 1, 1, 1, 1};
    for (const char* name : {"a.bmp", "a.png", "a.ico", "a.gif"}) {
        const BatchRun r = batch({"--batch", kel, "--save-as", dir.file(name)});
        EXPECT_EQ(r.status, 0) << name << r.err;
        EXPECT_TRUE(std::filesystem::exists(dir.file(name))) << name;
    }
    EXPECT_EQ(pixelsOf(dir.file("a.bmp")), flat);
    EXPECT_EQ(batch({"--batch", dir.file("a.png"), "--save-as", dir.file("b.bmp")}).status, 0);
    EXPECT_EQ(pixelsOf(dir.file("b.bmp")), flat);
    std::vector<IndexedImage> icons;
    RecordingReporter rep;
    ASSERT_TRUE(readIconFile(dir.file("a.ico"), icons, rep));
    EXPECT_EQ(icons.at(0).pixels, flat);
}

TEST(BatchRaster, OneLayerOrEveryLayer) {
    TempDir dir;
    const std::string kel = threeLayers(dir);
    BatchRun r = batch({"--batch", kel, "--save-as", dir.file("one.png"), "--layer", "1"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(pixelsOf(dir.file("one.png")), (Plane{2, 0, 2, 2, 2, 2}));

    r = batch({"--batch", kel, "--save-as", dir.file("each.BMP"), "--every-layer"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(pixelsOf(dir.file("each_000.BMP")), (Plane{0, 1, 1, 1, 1, 1}));
    EXPECT_EQ(pixelsOf(dir.file("each_002.BMP")), (Plane{3, 3, 0, 3, 3, 3}));
    EXPECT_FALSE(std::filesystem::exists(dir.file("each.BMP")));

    struct Case {
        std::vector<std::string> args;
        const char* error;
    };
    const Case cases[] = {
        {{"--layer", "3"}, "--layer 3: the image has 3 layer(s)"},
        {{"--layer", "x"}, "--layer takes a layer number from 0 to 127"},
        {{"--layer", "1", "--every-layer"}, "usage:"},
        {{"--every-layer", "--save-as"}, "usage:"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = {"--batch", kel, "--save-as", dir.file("bad.png")};
        args.insert(args.end(), c.args.begin(), c.args.end());
        r = batch(args);
        EXPECT_EQ(r.status, 1) << c.error;
        EXPECT_NE(r.err.find(c.error), std::string::npos) << r.err;
        EXPECT_FALSE(std::filesystem::exists(dir.file("bad.png")));
    }
    r = batch({"--batch", kel, "--save-as", dir.file("layer.gif"), "--layer", "0"});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("拡張子不明 - 保存出来ませんでした"), std::string::npos) << r.err;
    EXPECT_FALSE(std::filesystem::exists(dir.file("layer.gif")));
}

} // namespace kelo
