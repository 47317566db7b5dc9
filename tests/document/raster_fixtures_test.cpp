// Inputs the fuzz targets of the raster readers reached (tests/data/<format>/
// fuzz): each one is read to a picture of its size or refused with exactly
// one message, as the readers promise for any bytes.
#include "FileTestSupport.h"
#include "kelo/base/Reporter.h"
#include "kelo/document/formats/BmpFile.h"
#include "kelo/document/formats/IcoFile.h"
#include "kelo/document/formats/MagFile.h"
#include "kelo/document/formats/PngFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

using kelo::IndexedImage;
using kelo::RecordingReporter;
using namespace kelo::testing;

namespace {

using Decode = std::function<bool(const Bytes&, std::vector<IndexedImage>&, RecordingReporter&)>;

Decode single(bool (*decode)(const std::uint8_t*, std::size_t, IndexedImage&, const std::string&, kelo::Reporter&)) {
    return [decode](const Bytes& b, std::vector<IndexedImage>& out, RecordingReporter& rep) {
        IndexedImage image;
        if (!decode(b.data(), b.size(), image, "fixture", rep)) return false;
        out.push_back(std::move(image));
        return true;
    };
}

} // namespace

TEST(RasterFixtures, EveryFuzzInputIsReadOrRefusedOnce) {
    const std::pair<const char*, Decode> formats[] = {
        {"bmp", single(kelo::decodeBmp)},
        {"png", single(kelo::decodePng)},
        {"mag", single(kelo::decodeMag)},
        {"ico", [](const Bytes& b, std::vector<IndexedImage>& out, RecordingReporter& rep) {
             return kelo::decodeIcon(b.data(), b.size(), out, "fixture", rep);
         }},
    };
    kelo::setAllocationLimit(std::size_t(64) << 20);
    for (const auto& [format, decode] : formats) {
        const std::string folder = std::string(KELO_TEST_DATA) + "/" + format + "/fuzz";
        int files = 0;
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            ++files;
            const Bytes bytes = readFile(entry.path().string());
            std::vector<IndexedImage> images;
            RecordingReporter rep;
            const bool read = decode(bytes, images, rep);
            const std::string name = entry.path().filename().string();
            EXPECT_EQ(rep.messages.size(), read ? 0u : 1u) << name << ": " << rep.lastMessage();
            for (const IndexedImage& image : images)
                EXPECT_EQ(image.pixels.size(), std::size_t(image.width) * std::size_t(image.height)) << name;
        }
        EXPECT_GT(files, 0) << format;
    }
    kelo::setAllocationLimit(0);
}
