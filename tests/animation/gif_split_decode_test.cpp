// A large frame's code stream is decoded by several threads from guessed
// clear codes on. Whatever the stream holds (a steady rhythm, a clear code
// off the rhythm, sub-blocks of other lengths, an early end, damage), the
// frames are exactly those of decoding on one thread, from memory and from a
// file, and the blocks after the frame are read as before.
#include "document/FileTestSupport.h"
#include "GifBytes.h"
#include "kelo/animation/gif/GifImage.h"
#include "kelo/animation/gif/GifSplitDecode.h"
#include "kelo/base/Reporter.h"

#include <gtest/gtest.h>

#include <random>

using giftest::GifBytes;
using kelo::CGifImage;
using kelo::RecordingReporter;
namespace gif = kelo::gif;

namespace {

// Writes codes LSB first at the widths a decoder reads them with.
class CodeWriter {
public:
    explicit CodeWriter(int m) : m_(m), clear_(1u << m) { reset(); }

    void code(unsigned c) {
        acc_ |= std::uint64_t(c) << bits_;
        bits_ += width_;
        while (bits_ >= 8) {
            bytes.push_back(std::uint8_t(acc_));
            acc_ >>= 8;
            bits_ -= 8;
        }
        if (c == clear_) {
            reset();
            return;
        }
        if (next_ < 4096) ++next_;
        if (next_ > (1u << width_) && width_ < 12) ++width_;
    }
    void clear() { code(clear_); }
    void end() { code(clear_ + 1); }
    void finish() {
        if (bits_) bytes.push_back(std::uint8_t(acc_));
        bits_ = 0;
        acc_ = 0;
    }
    unsigned next() const { return next_; }

    std::vector<std::uint8_t> bytes;

private:
    void reset() {
        width_ = m_ + 1;
        next_ = clear_ + 2;
    }
    int m_;
    unsigned clear_;
    int width_ = 0;
    unsigned next_ = 0;
    std::uint64_t acc_ = 0;
    int bits_ = 0;
};

// A stream of literal codes (the pixels are the codes) with a clear code
// before every segment; `segments` gives each segment's number of codes.
std::vector<std::uint8_t> literalStream(const std::vector<std::size_t>& segments, unsigned seed,
                                        std::vector<std::uint8_t>* pixels, bool endCode = true) {
    std::mt19937 rng(seed);
    CodeWriter w(8);
    for (std::size_t n : segments) {
        w.clear();
        for (std::size_t i = 0; i < n; ++i) {
            const auto p = std::uint8_t(rng());
            w.code(p);
            if (pixels) pixels->push_back(p);
        }
    }
    if (endCode) w.end();
    w.finish();
    return w.bytes;
}

// Sub-blocks of `length` bytes (the last shorter), or of the lengths given.
void subBlocks(GifBytes& g, const std::vector<std::uint8_t>& codes, std::size_t length,
               const std::vector<std::pair<std::size_t, std::size_t>>& odd = {}) {
    std::size_t i = 0, k = 0;
    while (i < codes.size()) {
        std::size_t n = length;
        for (const auto& [index, len] : odd)
            if (index == k) n = len;
        n = std::min(n, codes.size() - i);
        g.b.push_back(std::uint8_t(n));
        g.b.insert(g.b.end(), codes.begin() + long(i), codes.begin() + long(i + n));
        i += n;
        ++k;
    }
    g.b.push_back(0);
}

GifBytes frameFile(int w, int h, const std::vector<std::uint8_t>& codes, std::size_t length = 255,
                   const std::vector<std::pair<std::size_t, std::size_t>>& odd = {}) {
    GifBytes g;
    g.header(w, h, 7);
    g.raw({0x2C}).u16(0).u16(0).u16(w).u16(h).raw({0, 8});
    subBlocks(g, codes, length, odd);
    return g;
}

struct Reading {
    bool ok = false;
    std::vector<std::vector<std::uint8_t>> frames;
    std::vector<std::string> messages;
    gif::SplitDecodeReport report;
};

Reading read(const std::vector<std::uint8_t>& bytes, bool fromFile, unsigned threads) {
    static kelo::testing::TempDir dir;  // one name for every reading, as the messages hold it
    gif::SplitDecodeSettings settings;
    settings.minimumPixels = 0;
    settings.threads = threads;
    settings.leadBytes = 64;
    gif::setSplitDecodeSettings(settings);
    CGifImage image;
    RecordingReporter rep;
    Reading r;
    if (fromFile) {
        const std::string path = dir.path() + "/split.gif";
        EXPECT_TRUE(giftest::writeFile(path, bytes));
        r.ok = image.Read(path, rep);
    } else {
        r.ok = image.ReadMemory(bytes.data(), bytes.size(), "split.gif", rep);
    }
    r.report = gif::lastSplitDecodeReport();
    gif::setSplitDecodeSettings(gif::SplitDecodeSettings{});
    for (const auto& f : image.frames) r.frames.push_back(f->pixels);
    for (const auto& m : rep.messages) r.messages.push_back(m.text);
    return r;
}

// Reads `bytes` split and unsplit, from memory and from a file: all four the same.
gif::SplitDecodeReport expectSameAsOneThread(const std::vector<std::uint8_t>& bytes, const std::string& what) {
    gif::SplitDecodeReport report;
    for (bool fromFile : {false, true}) {
        const Reading one = read(bytes, fromFile, 1);
        const Reading split = read(bytes, fromFile, 4);
        EXPECT_EQ(one.report.parts, 0u) << what;
        EXPECT_EQ(split.ok, one.ok) << what;
        EXPECT_EQ(split.messages, one.messages) << what;
        EXPECT_EQ(split.frames.size(), one.frames.size()) << what;
        for (std::size_t i = 0; i < std::min(split.frames.size(), one.frames.size()); ++i)
            EXPECT_TRUE(split.frames[i] == one.frames[i]) << what << ", frame " << i << (fromFile ? ", file" : ", memory");
        report = split.report;
    }
    return report;
}

constexpr std::size_t kSegment = 3000;

} // namespace

TEST(GifSplitDecode, ASteadyRhythmIsSplitAndDecodesAsOnOneThread) {
    // The encoder's own streams (full dictionary, then a clear code) and
    // literal streams, in sub-blocks of 255 and of 254 bytes.
    std::mt19937 rng(7);
    std::vector<std::uint8_t> noise(600 * 500);
    for (auto& p : noise) p = std::uint8_t(rng());
    GifBytes own;
    own.header(600, 500, 7).image(0, 0, 600, 500, noise).trailer();
    const auto report = expectSameAsOneThread(own.b, "encoder's stream");
    EXPECT_EQ(report.parts, 4u);
    EXPECT_EQ(report.confirmed, 3u);

    std::vector<std::uint8_t> pixels;
    const auto codes = literalStream(std::vector<std::size_t>(60, kSegment), 1, &pixels);
    for (std::size_t length : {255u, 254u}) {
        GifBytes g = frameFile(600, 300, codes, length);
        g.trailer();
        const auto r = expectSameAsOneThread(g.b, "literals in sub-blocks of " + std::to_string(length));
        EXPECT_EQ(r.parts, 4u);
        EXPECT_EQ(r.confirmed, 3u);
        EXPECT_TRUE(read(g.b, true, 4).frames.at(0) == pixels);
    }
}

TEST(GifSplitDecode, WrongGuessesAreDecodedFromTheLastConfirmedPlace) {
    struct Case {
        const char* what;
        std::vector<std::size_t> segments;
        std::vector<std::pair<std::size_t, std::size_t>> odd;  // sub-block index, length
        bool endCode = true;
        bool confirmedAll = false;
    };
    std::vector<std::size_t> steady(60, kSegment);
    std::vector<std::size_t> offBeat = steady;
    offBeat[33] = 1200;  // a clear code early: every later guess is off
    std::vector<std::size_t> lateOnly = steady;
    lateOnly[50] = 2999;
    const Case cases[] = {
        {"a clear code off the rhythm", offBeat, {}},
        {"a segment one code short near the end", lateOnly, {}},
        {"one short sub-block in the middle", steady, {{500, 100}}},
        {"one short sub-block in the first part", steady, {{100, 17}}},
        {"sub-blocks of 200 bytes from the middle on", steady, [] {
             std::vector<std::pair<std::size_t, std::size_t>> v;
             for (std::size_t k = 500; k < 2000; ++k) v.push_back({k, 200});
             return v;
         }()},
        {"no end code", steady, {}, false, true},
    };
    for (const Case& c : cases) {
        const auto codes = literalStream(c.segments, 2, nullptr, c.endCode);
        GifBytes g = frameFile(600, 300, codes, 255, c.odd);
        g.trailer();
        const auto report = expectSameAsOneThread(g.b, c.what);
        EXPECT_EQ(report.parts, 4u) << c.what;
        if (c.confirmedAll) {
            EXPECT_EQ(report.confirmed, 3u) << c.what;
        }
    }
}

TEST(GifSplitDecode, EndsAndDamageInsideALaterPartGiveWhatOneThreadGives) {
    std::mt19937 rng(3);
    auto stream = [&](std::size_t at, unsigned code, bool keepGoing) {
        // Literal segments with `code` written as the `at`-th code of segment 40.
        CodeWriter w(8);
        for (int s = 0; s < 60; ++s) {
            w.clear();
            for (std::size_t i = 0; i < kSegment; ++i) {
                if (s == 40 && i == at) {
                    w.code(code);
                    if (!keepGoing) break;
                }
                w.code(std::uint8_t(rng()));
            }
        }
        w.end();
        w.finish();
        return w.bytes;
    };
    struct Case {
        const char* what;
        std::vector<std::uint8_t> codes;
        int width, height;
        bool secondFrame;
    };
    const Case cases[] = {
        {"an end code, then more codes", stream(10, 257, true), 600, 300, true},
        {"an undefined code", stream(0, 4000, true), 600, 300, true},
        {"a frame the codes overfill", stream(0, 0, true), 500, 250, true},
        {"a frame the codes do not fill", literalStream(std::vector<std::size_t>(60, kSegment), 4, nullptr), 700, 300,
         true},
    };
    for (const Case& c : cases) {
        GifBytes g = frameFile(c.width, c.height, c.codes);
        // A second small frame after the large one must still be read.
        std::vector<std::uint8_t> small(64);
        for (auto& p : small) p = std::uint8_t(rng() % 4);
        g.image(3, 4, 8, 8, small);
        g.trailer();
        const auto report = expectSameAsOneThread(g.b, c.what);
        EXPECT_EQ(report.parts, 4u) << c.what;
        EXPECT_EQ(read(g.b, false, 4).frames.size(), 2u) << c.what;
    }
}

TEST(GifSplitDecode, AFileCutShortInALaterPartFailsAsOnOneThread) {
    const auto codes = literalStream(std::vector<std::size_t>(60, kSegment), 5, nullptr);
    GifBytes g = frameFile(600, 300, codes);
    g.trailer();
    for (double cut : {0.9, 0.6, 0.3}) {
        std::vector<std::uint8_t> bytes(g.b.begin(), g.b.begin() + long(double(g.b.size()) * cut));
        expectSameAsOneThread(bytes, "cut at " + std::to_string(cut));
        EXPECT_FALSE(read(bytes, true, 4).ok);
    }
}
