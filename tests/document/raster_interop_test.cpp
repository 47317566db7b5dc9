// BMP and PNG against other programs: every file the writers make decodes in
// ImageMagick and Pillow to the same indices, palette and colours (and passes
// pngcheck); files that ImageMagick and Pillow write in 1, 4 and 8 bits,
// compressed, interlaced and with transparency read back with the same
// pixels. Skipped where a peer is not installed.
#include "PeerTools.h"
#include "kelo/base/Reporter.h"
#include "kelo/document/formats/BmpFile.h"
#include "kelo/document/formats/PngFile.h"

#include <gtest/gtest.h>

#include <random>

using kelo::IndexedImage;
using kelo::Palette;
using kelo::RecordingReporter;
using namespace kelo::testing;

namespace {

constexpr int kWidth = 37, kHeight = 23;

// A picture of `colours` distinct random colours (so that colours tell the
// indices apart), every index used.
struct Picture {
    Palette palette{};
    Bytes pixels;
};

Picture randomPicture(int colours, unsigned seed) {
    std::mt19937 random(seed);
    Picture p;
    for (int i = 0; i < 256; ++i)
        p.palette[i] = kelo::rgb(std::uint8_t(random()), std::uint8_t(random()), std::uint8_t(i));  // blue keeps them distinct
    for (int i = 0; i < kWidth * kHeight; ++i)
        p.pixels.push_back(std::uint8_t(i < colours ? i : random() % unsigned(colours)));
    return p;
}

Bytes expectedRgba(const Picture& p, int transparent = -1) {
    Bytes out;
    for (std::uint8_t v : p.pixels) {
        const kelo::PaletteEntry& e = p.palette[v];
        out.insert(out.end(), {e.red, e.green, e.blue, std::uint8_t(v == transparent ? 0 : 255)});
    }
    return out;
}

Bytes paletteRgb(const Palette& palette, int entries) {
    Bytes out;
    for (int i = 0; i < entries; ++i) out.insert(out.end(), {palette[i].red, palette[i].green, palette[i].blue});
    return out;
}

// The colours of what the reader made, with transparency where it says so.
Bytes readRgba(const IndexedImage& image, bool useTransparency) {
    Picture p;
    p.palette = image.palette;
    p.pixels = image.pixels;
    return expectedRgba(p, useTransparency ? image.transparentIndex : -1);
}

bool readAny(const std::string& path, IndexedImage& image, RecordingReporter& rep) {
    return path.ends_with(".png") ? kelo::readPngFile(path, image, rep) : kelo::readBmpFile(path, image, rep);
}

} // namespace

TEST(RasterInterop, WrittenFilesDecodeInThePeers) {
    const bool convert = haveConvert(), pillow = !pillowPython().empty(), pngcheck = havePngcheck();
    if (!convert && !pillow) GTEST_SKIP() << "neither ImageMagick nor Pillow is installed";
    TempDir dir;
    struct Case {
        const char* name;
        int bits;
        kelo::PngWriteSettings png;  // for .png
    };
    const Case cases[] = {
        {"e8.bmp", 8, {}},
        {"e4.bmp", 4, {}},
        {"e8.png", 8, {}},
        {"e4.png", 4, {false, false, 0, true}},
        {"i8.png", 8, {true, false, 0, false}},
        {"t8.png", 8, {false, true, 7, false}},
        {"t4.png", 4, {true, true, 3, true}},
    };
    for (const Case& c : cases) {
        const Picture picture = randomPicture(c.bits == 4 ? 16 : 256, 11);
        const std::string path = dir.file(c.name);
        RecordingReporter rep;
        const bool png = std::string(c.name).ends_with(".png");
        ASSERT_TRUE(png ? kelo::writePngFile(path, picture.pixels.data(), kWidth, kHeight, picture.palette, c.png, rep)
                        : kelo::writeBmpFile(path, picture.pixels.data(), kWidth, kHeight, picture.palette, c.bits, rep))
            << c.name;
        const int transparent = png && c.png.transparent ? c.png.transparentIndex : -1;
        if (convert) {
            bool ok = false;
            const Bytes rgba = imageMagickRgba(path, &ok);
            EXPECT_TRUE(ok) << c.name;
            EXPECT_TRUE(rgba == expectedRgba(picture, transparent)) << c.name << " in ImageMagick";
        }
        if (pillow) {
            auto view = pillowView(dir, path);
            EXPECT_EQ(view["size"], std::to_string(kWidth) + " " + std::to_string(kHeight)) << c.name;
            EXPECT_EQ(view["mode"], "P") << c.name;
            const std::size_t entries = c.bits == 4 ? 16 : 256;
            EXPECT_EQ(view["palette"].substr(0, entries * 6), hex(paletteRgb(picture.palette, int(entries)))) << c.name;
            EXPECT_TRUE(view["indices"] == hex(picture.pixels)) << c.name;
            EXPECT_TRUE(view["rgba"] == hex(expectedRgba(picture, transparent))) << c.name << " in Pillow";
        }
        if (png && pngcheck) {
            EXPECT_TRUE(runQuietly("pngcheck -q '" + path + "'")) << c.name;
        }
    }
}

TEST(RasterInterop, FilesWrittenByThePeersReadBack) {
    const bool convert = haveConvert(), pillow = !pillowPython().empty();
    if (!convert && !pillow) GTEST_SKIP() << "neither ImageMagick nor Pillow is installed";
    TempDir dir;
    // The sources, written by our own PNG writer: 16, 4 and 2 colours.
    const Picture sixteen = randomPicture(16, 5), four = randomPicture(4, 6);
    const Picture two = [] {
        Picture p = randomPicture(2, 7);
        p.palette[0] = kelo::rgb(0, 0, 0);
        p.palette[1] = kelo::rgb(255, 255, 255);
        return p;
    }();
    RecordingReporter rep;
    for (const auto& [name, p] : {std::pair{"s16.png", &sixteen}, std::pair{"s4.png", &four}, std::pair{"s2.png", &two}})
        ASSERT_TRUE(kelo::writePngFile(dir.file(name), p->pixels.data(), kWidth, kHeight, p->palette, {}, rep));

    struct Made {
        std::string file;
        const Picture* source;
        int bits;              // expected depth as stored
        int transparent = -1;  // expected transparent index
    };
    std::vector<Made> made;
    if (pillow) {
        const char* program = R"(import sys
from PIL import Image
d = sys.argv[1]
s16 = Image.open(d + "/s16.png"); s16.load()
s4 = Image.open(d + "/s4.png"); s4.load()
s2 = Image.open(d + "/s2.png"); s2.load()
s16.save(d + "/pil8.png")
s16.save(d + "/pil4.png", bits=4)
s4.save(d + "/pil2.png", bits=2)
s16.save(d + "/pil8.bmp")
s16.save(d + "/pilt.png", transparency=5)
s2.convert("1", dither=Image.Dither.NONE).save(d + "/pil1.bmp")
)";
        bool ok = false;
        runPillow(dir, program, dir.path(), &ok);
        ASSERT_TRUE(ok) << "Pillow could not write the files";
        made.push_back({"pil8.png", &sixteen, 8});
        made.push_back({"pil4.png", &sixteen, 4});
        made.push_back({"pil2.png", &four, 2});
        made.push_back({"pil8.bmp", &sixteen, 8});
        made.push_back({"pilt.png", &sixteen, 8, 5});
        made.push_back({"pil1.bmp", &two, 1});
    }
    if (convert) {
        struct Command {
            const char* file;
            const char* source;
            const char* arguments;
            const Picture* picture;
            int bits;
        };
        const Command commands[] = {
            {"im8.bmp", "s16.png", "-type Palette -compress None BMP3:", &sixteen, 8},
            {"imrle8.bmp", "s16.png", "-type Palette -compress RLE BMP3:", &sixteen, 8},
            {"imv5.bmp", "s16.png", "-type Palette BMP:", &sixteen, 8},  // a 124-byte header, RLE8
            {"im4.bmp", "s16.png", "-type Palette -colors 16 -compress None BMP3:", &sixteen, 4},
            {"im1.bmp", "s2.png", "-type Palette -colors 2 -compress None BMP3:", &two, 1},
            {"imi.png", "s16.png", "-interlace PNG PNG8:", &sixteen, 8},
        };
        for (const Command& c : commands) {
            ASSERT_TRUE(runQuietly("convert '" + dir.file(c.source) + "' " + c.arguments + "'" + dir.file(c.file) + "'"))
                << c.file;
            made.push_back({c.file, c.picture, c.bits});
        }
    }
    for (const Made& m : made) {
        IndexedImage image;
        RecordingReporter rep;
        ASSERT_TRUE(readAny(dir.file(m.file), image, rep)) << m.file << ": " << rep.lastMessage();
        EXPECT_EQ(image.width, kWidth) << m.file;
        EXPECT_EQ(image.height, kHeight) << m.file;
        EXPECT_TRUE(readRgba(image, false) == expectedRgba(*m.source)) << m.file;
        EXPECT_EQ(image.bitsPerPixel, m.bits) << m.file;
        EXPECT_EQ(image.transparentIndex, m.transparent) << m.file;
    }
}
