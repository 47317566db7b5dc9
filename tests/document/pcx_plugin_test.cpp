// The PCX plug-in that comes with the editor, through the plug-in host:
// PCX files that ImageMagick and Pillow write read back with their pixels
// and palette. Skipped where a peer is not installed.
#include "PeerTools.h"
#include "kelo/base/Reporter.h"
#include "kelo/document/formats/PngFile.h"
#include "kelo/document/formats/plugins/ReaderPlugins.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>

using kelo::IndexedImage;
using kelo::RecordingReporter;
using namespace kelo::testing;

TEST(PcxPlugin, ReadsThePcxFilesOfThePeers) {
    const bool convert = haveConvert(), pillow = !pillowPython().empty();
    if (!convert && !pillow) GTEST_SKIP() << "neither ImageMagick nor Pillow is installed";
    TempDir dir;
    std::filesystem::create_directory(dir.file("plugins"));
    std::filesystem::create_symlink(KELO_PCX_PLUGIN, dir.file("plugins/pcx.so"));
    kelo::PluginRunner runner;
    runner.hostPath = KELO_SPI_HOST;
    kelo::ReaderPlugins plugins(runner);
    ASSERT_EQ(plugins.load(dir.file("plugins")), 1);

    // The source: 61 × 19 (odd rows, runs longer than a PCX run holds), 200 colours.
    constexpr int width = 61, height = 19;
    std::mt19937 random(4);
    kelo::Palette palette{};
    for (int i = 0; i < 256; ++i) palette[i] = kelo::rgb(std::uint8_t(random()), std::uint8_t(random()), std::uint8_t(i));
    Bytes pixels;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) pixels.push_back(y % 3 == 0 ? std::uint8_t(7) : std::uint8_t(random() % 200));
    RecordingReporter rep;
    ASSERT_TRUE(kelo::writePngFile(dir.file("source.png"), pixels.data(), width, height, palette, {}, rep));

    std::vector<std::string> made;
    if (convert) {
        ASSERT_TRUE(runQuietly("convert '" + dir.file("source.png") + "' -type Palette '" + dir.file("im.pcx") + "'"));
        made.push_back("im.pcx");
    }
    if (pillow) {
        bool ok = false;
        runPillow(dir, "import sys\nfrom PIL import Image\nImage.open(sys.argv[1]).save(sys.argv[2])\n",
                  dir.file("source.png") + " " + dir.file("pil.pcx"), &ok);
        ASSERT_TRUE(ok);
        made.push_back("pil.pcx");
    }
    for (const std::string& file : made) {
        IndexedImage image;
        ASSERT_TRUE(plugins.read(dir.file(file), image, rep)) << file << ": " << rep.lastMessage();
        ASSERT_EQ(image.width, width) << file;
        ASSERT_EQ(image.height, height) << file;
        EXPECT_EQ(image.bitsPerPixel, 8) << file;
        bool same = true;
        for (std::size_t i = 0; i < pixels.size(); ++i) same = same && image.palette[image.pixels[i]] == palette[pixels[i]];
        EXPECT_TRUE(same) << file << ": the colours differ";
    }
}
