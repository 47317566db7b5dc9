// A GIF file is read piece by piece through a window and its code streams go
// to the decoder sub-block by sub-block: whatever falls across the window's
// or a piece's edge, a file reads exactly as the same bytes in memory do, and
// the decoder gives what it gives on the whole stream at once.
#include "document/FileTestSupport.h"
#include "GifBytes.h"
#include "kelo/animation/gif/GifImage.h"
#include "kelo/animation/gif/GifImport.h"
#include "kelo/animation/gif/GifInterlace.h"
#include "kelo/animation/gif/GifLzw.h"
#include "kelo/base/Reporter.h"

#include <gtest/gtest.h>

#include <random>

using giftest::GifBytes;
using kelo::CGifImage;
using kelo::RecordingReporter;

namespace {

std::vector<std::uint8_t> noise(std::size_t n, unsigned colours, unsigned seed) {
    std::mt19937 rng(seed);
    std::vector<std::uint8_t> v(n);
    for (auto& x : v) x = std::uint8_t(rng() % colours);
    return v;
}

void expectSameStream(const CGifImage& a, const CGifImage& b, const std::string& what) {
    EXPECT_EQ(a.loopCount, b.loopCount) << what;
    EXPECT_EQ(a.comment, b.comment) << what;
    ASSERT_EQ(a.frames.size(), b.frames.size()) << what;
    for (std::size_t i = 0; i < a.frames.size(); ++i) {
        EXPECT_EQ(a.frames[i]->right, b.frames[i]->right) << what;
        EXPECT_EQ(a.frames[i]->bottom, b.frames[i]->bottom) << what;
        EXPECT_EQ(a.frames[i]->pixels, b.frames[i]->pixels) << what << " frame " << i;
    }
}

std::vector<std::string> texts(const RecordingReporter& r) {
    std::vector<std::string> out;
    for (const auto& m : r.messages) out.push_back(m.text);
    return out;
}

} // namespace

TEST(GifFileRead, AFileReadsAsTheSameBytesInMemory) {
    struct Case {
        const char* what;
        GifBytes bytes;
        std::size_t messages;  // expected in both
        bool ok;
    };
    std::vector<Case> cases;
    {
        // Animation data that is not NETSCAPE 2.0's shape is skipped from its
        // start, sub-block by sub-block, wherever the shape breaks: a data
        // block of another size (also 0, the terminator at once), a wrong id,
        // a non-zero terminator after the loop count.
        GifBytes g;
        g.header(2, 2);
        g.raw({0x21, 0xFF, 11}).text("NETSCAPE2.0").raw({5, 1, 2, 3, 4, 5, 0});
        g.raw({0x21, 0xFF, 11}).text("NETSCAPE2.0").raw({0});
        g.raw({0x21, 0xFF, 11}).text("NETSCAPE2.0").raw({3, 7, 1, 0, 2, 9, 9, 0});
        g.raw({0x21, 0xFF, 11}).text("NETSCAPE2.0").raw({3, 1, 4, 0, 2, 'x', 'y', 0});
        g.raw({0x21, 0xFF, 4}).text("ABCD").raw({1, 'z', 0});
        g.raw({0x21, 0xFF, 0});
        g.raw({0x21, 0xFF, 11}).text("NETSCAPE2.0").raw({3, 1, 6, 0, 0});
        g.image(0, 0, 2, 2, {1, 2, 3, 0}).trailer();
        cases.push_back({"application blocks", g, 6, true});
    }
    {
        // Frames far larger than the window: sub-blocks fall across its edge.
        GifBytes g;
        g.header(700, 700, 7);
        for (unsigned k = 0; k < 3; ++k) g.gce(5, false, 0).image(0, 0, 700, 700, noise(700 * 700, 256, k), k == 1);
        g.trailer();
        cases.push_back({"three 700 x 700 noise frames, one interlaced", g, 0, true});
    }
    {
        GifBytes g;
        g.header(700, 700, 7).image(0, 0, 700, 700, noise(700 * 700, 256, 9));
        g.b.resize(g.b.size() - 1000);  // cut inside the code stream
        cases.push_back({"cut inside the codes", g, 1, false});
    }
    for (const Case& c : cases) {
        const std::string path = kelo::testing::processTempDir() + "gif_file_read.gif";
        ASSERT_TRUE(giftest::writeFile(path, c.bytes.b));
        CGifImage fromFile, fromMemory;
        RecordingReporter fileReporter, memoryReporter;
        EXPECT_EQ(fromFile.Read(path, fileReporter), c.ok) << c.what;
        EXPECT_EQ(fromMemory.ReadMemory(c.bytes.b.data(), c.bytes.b.size(), path, memoryReporter), c.ok) << c.what;
        EXPECT_EQ(fileReporter.messages.size(), c.messages) << c.what;
        EXPECT_EQ(texts(fileReporter), texts(memoryReporter)) << c.what;
        expectSameStream(fromFile, fromMemory, c.what);
    }
}

TEST(GifFileRead, TheLoopCountAndTheImageAfterSkippedBlocksAreRead) {
    GifBytes g;
    g.header(2, 2);
    g.raw({0x21, 0xFF, 11}).text("NETSCAPE2.0").raw({3, 1, 4, 0, 2, 'x', 'y', 0});  // terminator 2: skipped
    g.raw({0x21, 0xFF, 11}).text("NETSCAPE2.0").raw({3, 1, 6, 0, 0});
    g.image(0, 0, 2, 2, {1, 2, 3, 0}).trailer();
    CGifImage gif;
    RecordingReporter rep;
    ASSERT_TRUE(gif.ReadMemory(g.b.data(), g.b.size(), "t.gif", rep));
    EXPECT_EQ(gif.loopCount, 6);
    EXPECT_EQ(gif.frames.at(0)->pixels, (std::vector<std::uint8_t>{1, 2, 3, 0}));
    ASSERT_EQ(rep.messages.size(), 1u);
    EXPECT_EQ(rep.lastMessage(), "アプリケーションデータ部分に格納されているアニメーションデータが異常です。\n\n読み飛ばします。");
}

TEST(GifFileRead, TheDecoderFedInPiecesGivesWhatTheWholeStreamGives) {
    std::mt19937 rng(4);
    for (int m = 2; m <= 8; ++m) {
        const auto pixels = noise(20000, 1u << m, unsigned(m));
        std::vector<std::uint8_t> codes;
        kelo::gif::encodeLzw(pixels.data(), pixels.size(), m, codes);
        for (std::size_t room : {pixels.size(), pixels.size() / 2}) {  // also a frame the codes overfill
            std::vector<std::uint8_t> whole(room + 64, 0xEE), pieces(room + 64, 0xEE);
            const std::size_t expected = kelo::gif::decodeLzw(codes.data(), codes.size(), m, whole.data(), room);
            kelo::gif::LzwDecoder decoder(m, pieces.data(), room);
            for (std::size_t at = 0; at < codes.size();) {
                const std::size_t n = std::min<std::size_t>(codes.size() - at, 1 + rng() % (rng() % 2 ? 3 : 300));
                decoder.feed(codes.data() + at, n);
                at += n;
            }
            ASSERT_EQ(decoder.produced(), expected) << "m=" << m;
            ASSERT_TRUE(std::equal(whole.begin(), whole.begin() + long(expected), pieces.begin())) << "m=" << m;
            EXPECT_EQ(expected, std::min(room, pixels.size()));
        }
    }
}

TEST(GifFileRead, AnOpenedFileGivesItsFramePixelsToTheImage) {
    const auto pixels = noise(300 * 200, 16, 2);
    GifBytes g;
    g.header(300, 200, 3).image(0, 0, 300, 200, pixels).trailer();
    const std::string path = kelo::testing::processTempDir() + "gif_file_open.gif";
    ASSERT_TRUE(giftest::writeFile(path, g.b));
    kelo::OpenResult opened;
    RecordingReporter rep;
    ASSERT_TRUE(kelo::readGifDocument(path, opened, kelo::OpenOptions{}, rep)) << rep.lastMessage();
    ASSERT_EQ(opened.documents.size(), 1u);
    EXPECT_EQ(opened.documents[0]->layer(0).plane, pixels);

    // The same stream imported as it stays readable (a copy) gives the same image.
    CGifImage gif;
    ASSERT_TRUE(gif.Read(path, rep));
    kelo::OpenResult copied;
    ASSERT_TRUE(kelo::importGifWith(gif, path, kelo::GifImportSettings{}, copied, rep));
    EXPECT_EQ(copied.documents.at(0)->layer(0).plane, pixels);
    EXPECT_EQ(gif.frames.at(0)->pixels, pixels);
}

TEST(GifFileRead, InterlacedRowsAreReorderedInPlace) {
    for (std::size_t height : {1, 2, 3, 4, 5, 7, 8, 9, 15, 16, 17, 33, 1000}) {
        const std::size_t width = 3;
        std::vector<std::uint8_t> display(width * height);
        for (std::size_t i = 0; i < display.size(); ++i) display[i] = std::uint8_t(i / width * 7 + i % width);
        std::vector<std::uint8_t> rows(display.size());
        kelo::gif::interlace(display.data(), rows.data(), width, height);
        kelo::gif::deinterlace(rows.data(), width, height);
        EXPECT_EQ(rows, display) << height << " rows";
    }
}
