// Icon files against other programs: the icons the writer makes (several
// images, 4 and 8 bits, transparency) decode in ImageMagick and Pillow to the
// same colours and transparency; icons that ImageMagick and Pillow write
// read back with the same pixels. Skipped where a peer is not installed.
#include "PeerTools.h"
#include "kelo/base/Reporter.h"
#include "kelo/document/formats/IcoFile.h"
#include "kelo/document/formats/PngFile.h"

#include <gtest/gtest.h>

#include <random>

using kelo::IconEntry;
using kelo::IndexedImage;
using kelo::RecordingReporter;
using namespace kelo::testing;

namespace {

struct Picture {
    int width, height, bits, transparent;
    Bytes pixels;
};

kelo::Palette distinctPalette() {
    kelo::Palette p{};
    std::mt19937 random(9);
    for (int i = 0; i < 256; ++i) p[i] = kelo::rgb(std::uint8_t(random()), std::uint8_t(random() | 1), std::uint8_t(i));
    p[6] = kelo::rgb(0, 0, 0);  // the black that transparent pixels take
    return p;
}

Picture randomPicture(int width, int height, int bits, int transparent, unsigned seed) {
    std::mt19937 random(seed);
    Picture p{width, height, bits, transparent, {}};
    for (int i = 0; i < width * height; ++i) p.pixels.push_back(std::uint8_t(random() % (bits == 4 ? 16u : 256u)));
    return p;
}

Bytes rgbaOf(const Bytes& pixels, const kelo::Palette& palette, int transparent) {
    Bytes out;
    for (std::uint8_t v : pixels) {
        const kelo::PaletteEntry& e = palette[v];
        out.insert(out.end(), {e.red, e.green, e.blue, std::uint8_t(v == transparent ? 0 : 255)});
    }
    return out;
}

// Transparent pixels compare by their alpha alone (peers differ in the colour they show).
Bytes blankTransparent(Bytes rgba) {
    for (std::size_t i = 0; i + 3 < rgba.size(); i += 4)
        if (rgba[i + 3] == 0) rgba[i] = rgba[i + 1] = rgba[i + 2] = 0;
    return rgba;
}

} // namespace

TEST(IconInterop, WrittenIconsDecodeInThePeers) {
    const bool convert = haveConvert(), pillow = !pillowPython().empty();
    if (!convert && !pillow) GTEST_SKIP() << "neither ImageMagick nor Pillow is installed";
    TempDir dir;
    const kelo::Palette palette = distinctPalette();
    const Picture pictures[] = {randomPicture(16, 16, 8, 9, 1), randomPicture(32, 32, 4, -1, 2),
                                randomPicture(24, 20, 4, 3, 3), randomPicture(48, 48, 8, -1, 4)};
    std::vector<IconEntry> entries;
    for (const Picture& p : pictures) entries.push_back({p.pixels.data(), p.width, p.height, &palette, p.bits, p.transparent});
    const std::string path = dir.file("ours.ico");
    RecordingReporter rep;
    ASSERT_TRUE(kelo::writeIconFile(path, entries, rep));
    for (int i = 0; i < 4; ++i) {
        const Picture& p = pictures[i];
        const Bytes expected = blankTransparent(rgbaOf(p.pixels, palette, p.transparent));
        if (convert) {
            bool ok = false;
            const Bytes rgba = imageMagickRgba(path + "[" + std::to_string(i) + "]", &ok);
            EXPECT_TRUE(ok) << i;
            EXPECT_TRUE(blankTransparent(rgba) == expected) << "image " << i << " in ImageMagick";
        }
        if (pillow) {
            auto view = pillowView(dir, path, std::to_string(p.width) + "x" + std::to_string(p.height));
            EXPECT_EQ(view["size"], std::to_string(p.width) + " " + std::to_string(p.height)) << i;
            EXPECT_TRUE(blankTransparent(unhex(view["rgba"])) == expected) << "image " << i << " in Pillow";
        }
    }
}

TEST(IconInterop, IconsWrittenByThePeersReadBack) {
    const bool convert = haveConvert(), pillow = !pillowPython().empty();
    if (!convert && !pillow) GTEST_SKIP() << "neither ImageMagick nor Pillow is installed";
    TempDir dir;
    const kelo::Palette palette = distinctPalette();
    const Picture big = randomPicture(37, 23, 4, -1, 5), small = randomPicture(16, 16, 4, -1, 6);
    RecordingReporter rep;
    for (const auto& [name, p] : {std::pair{"big.png", &big}, std::pair{"small.png", &small}})
        ASSERT_TRUE(kelo::writePngFile(dir.file(name), p->pixels.data(), p->width, p->height, palette, {}, rep));

    struct Made {
        std::string file;
        int bits;
        std::vector<const Picture*> images;
    };
    std::vector<Made> made;
    if (convert) {
        const std::string sources = "'" + dir.file("big.png") + "' '" + dir.file("small.png") + "'";
        ASSERT_TRUE(runQuietly("convert " + sources + " -type Palette '" + dir.file("im8.ico") + "'"));
        ASSERT_TRUE(runQuietly("convert " + sources + " -type Palette -colors 16 '" + dir.file("im4.ico") + "'"));
        made.push_back({"im8.ico", 8, {&big, &small}});
        made.push_back({"im4.ico", 4, {&big, &small}});
    }
    if (pillow) {
        const char* program = R"(import sys
from PIL import Image
d = sys.argv[1]
im = Image.open(d + "/big.png"); im.load()
im.save(d + "/pil.ico", bitmap_format="bmp", sizes=[(37, 23)])
)";
        bool ok = false;
        runPillow(dir, program, dir.path(), &ok);
        ASSERT_TRUE(ok) << "Pillow could not write the icon";
        made.push_back({"pil.ico", 8, {&big}});
    }
    for (const Made& m : made) {
        std::vector<IndexedImage> images;
        ASSERT_TRUE(kelo::readIconFile(dir.file(m.file), images, rep)) << m.file << ": " << rep.lastMessage();
        ASSERT_EQ(images.size(), m.images.size()) << m.file;
        for (std::size_t i = 0; i < images.size(); ++i) {
            const Picture& p = *m.images[i];
            EXPECT_EQ(images[i].width, p.width) << m.file << " " << i;
            EXPECT_EQ(images[i].height, p.height) << m.file << " " << i;
            EXPECT_EQ(images[i].bitsPerPixel, m.bits) << m.file << " " << i;
            EXPECT_TRUE(rgbaOf(images[i].pixels, images[i].palette, -1) == rgbaOf(p.pixels, palette, -1))
                << m.file << " " << i;
        }
    }
}
