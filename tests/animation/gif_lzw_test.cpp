#include "kelo/animation/gif/GifLzw.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <vector>

using kelo::gif::decodeLzw;
using kelo::gif::encodeLzw;
using kelo::gif::minimumCodeSize;

namespace {

std::vector<std::uint8_t> noise(std::size_t n, int colours, unsigned seed) {
    std::mt19937 rng(seed);
    std::vector<std::uint8_t> v(n);
    for (auto& x : v) x = std::uint8_t(rng() % unsigned(colours));
    return v;
}

// Reads the codes of a stream back with the same width schedule a standard
// decoder uses: one new dictionary entry per code after the first since a clear.
std::vector<unsigned> traceCodes(const std::vector<std::uint8_t>& s, int m) {
    std::vector<unsigned> codes;
    const unsigned clear = 1u << m;
    int width = m + 1;
    unsigned next = clear + 2;
    bool first = true;
    std::size_t bit = 0;
    while (bit + width <= s.size() * 8) {
        unsigned c = 0;
        for (int k = 0; k < width; ++k, ++bit) c |= ((s[bit / 8] >> (bit % 8)) & 1u) << k;
        codes.push_back(c);
        if (c == clear) {
            width = m + 1;
            next = clear + 2;
            first = true;
            continue;
        }
        if (c == clear + 1) break;
        if (!first && next < 4096) ++next;
        first = false;
        if (next + 1 > (1u << width) && width < 12) ++width;  // entry for this code is made at the next one
    }
    return codes;
}

// The dictionary exactly as described for the encoder: a trie whose nodes
// keep their children in a list searched one by one.
std::vector<std::uint8_t> referenceEncode(const std::vector<std::uint8_t>& px, int m) {
    struct Node {
        std::uint8_t byte;
        unsigned code;
        std::vector<std::unique_ptr<Node>> children;
        Node* find(std::uint8_t b) {
            for (auto& c : children)
                if (c->byte == b) return c.get();
            return nullptr;
        }
    };
    const unsigned clear = 1u << m;
    Node root{0, 0, {}};
    auto rebuild = [&] {
        root.children.clear();
        for (unsigned l = 0; l < clear; ++l) root.children.push_back(std::make_unique<Node>(Node{std::uint8_t(l), l, {}}));
    };
    std::vector<std::uint8_t> out;
    std::uint32_t acc = 0;
    int bits = 0;
    auto emit = [&](unsigned code, int width) {
        acc |= code << bits;
        bits += width;
        while (bits >= 8) {
            out.push_back(std::uint8_t(acc));
            acc >>= 8;
            bits -= 8;
        }
    };
    rebuild();
    int w = m + 1;
    unsigned f = clear + 2;
    emit(clear, w);
    std::size_t i = 0;
    while (i < px.size()) {
        Node* node = root.children[px[i++]].get();
        bool added = false;
        while (i < px.size()) {
            if (Node* c = node->find(px[i])) {
                node = c;
                ++i;
                continue;
            }
            node->children.push_back(std::make_unique<Node>(Node{px[i], f++, {}}));
            added = true;
            break;
        }
        emit(node->code, w);
        if (added && f == 4096) {
            emit(clear, w);
            rebuild();
            w = m + 1;
            f = clear + 2;
        } else if (f > (1u << w)) {
            ++w;
        }
    }
    emit(clear + 1, w);
    if (bits > 0) out.push_back(std::uint8_t(acc));
    return out;
}

} // namespace

TEST(GifLzw, EncoderMatchesTheListTrieByteForByte) {
    // Small frames find children through a hash, large ones through a
    // (node, byte) table: the sizes below take both ways at every code size,
    // the hash also through a full dictionary.
    std::mt19937 rng(11);
    for (int m = 2; m <= 8; ++m) {
        std::vector<std::vector<std::uint8_t>> inputs;
        for (std::size_t n : {1, 2, 17, 300, 5000}) inputs.push_back(noise(n, 1 << m, unsigned(m + n)));
        inputs.push_back(std::vector<std::uint8_t>(200, std::uint8_t(1)));
        inputs.push_back(noise(30000, 1 << m, unsigned(m)));
        std::vector<std::uint8_t> runs;  // runs of every length, long ones too
        while (runs.size() < 60000) runs.insert(runs.end(), 1 + rng() % 700, std::uint8_t(rng() % (1u << m)));
        inputs.push_back(runs);
        std::vector<std::uint8_t> mixed;  // short patterns that repeat, runs in between
        while (mixed.size() < 40000) {
            const std::uint8_t a = std::uint8_t(rng() % (1u << m)), b = std::uint8_t(rng() % (1u << m));
            for (int k = 0; k < 20; ++k) mixed.insert(mixed.end(), {a, a, b, a});
            mixed.insert(mixed.end(), rng() % 50, b);
        }
        inputs.push_back(mixed);
        inputs.push_back(std::vector<std::uint8_t>(100000, std::uint8_t((1u << m) - 1)));
        for (const auto& px : inputs) {
            std::vector<std::uint8_t> ours;
            encodeLzw(px.data(), px.size(), m, ours);
            ASSERT_EQ(ours, referenceEncode(px, m)) << "m=" << m << " size=" << px.size();
        }
    }
}

TEST(GifLzw, MinimumCodeSizeFollowsTheLargestPixel) {
    const std::pair<int, int> cases[] = {{0, 2}, {1, 2}, {3, 2}, {4, 3}, {7, 3}, {8, 4},
                                         {16, 5}, {127, 7}, {128, 8}, {254, 8}, {255, 8}};
    for (auto [largest, m] : cases) EXPECT_EQ(minimumCodeSize(std::uint8_t(largest)), m) << largest;
}

TEST(GifLzw, EncoderEmitsTheTrieCodesPackedLsbFirst) {
    // clear 4, literal 0, code 6 (0 0), literal 0, end 5, all three bits wide.
    const std::vector<std::uint8_t> px = {0, 0, 0, 0};
    std::vector<std::uint8_t> out;
    encodeLzw(px.data(), px.size(), 2, out);
    EXPECT_EQ(out, (std::vector<std::uint8_t>{0x84, 0x51}));
    EXPECT_EQ(traceCodes(out, 2), (std::vector<unsigned>{4, 0, 6, 0, 5}));
}

TEST(GifLzw, EmptyInputIsClearThenEnd) {
    std::vector<std::uint8_t> out;
    encodeLzw(nullptr, 0, 2, out);
    EXPECT_EQ(traceCodes(out, 2), (std::vector<unsigned>{4, 5}));
}

TEST(GifLzw, FullDictionaryIsFollowedByClearAndNarrowCodes) {
    const auto px = noise(20000, 256, 7);
    std::vector<std::uint8_t> out;
    encodeLzw(px.data(), px.size(), 8, out);
    const auto codes = traceCodes(out, 8);
    ASSERT_GE(codes.size(), 3u);
    EXPECT_EQ(codes.front(), 256u);
    EXPECT_EQ(codes.back(), 257u);
    // Each segment between clears adds entries 258 … 4095: 3838 codes.
    std::vector<std::size_t> clears;
    for (std::size_t i = 0; i < codes.size(); ++i)
        if (codes[i] == 256) clears.push_back(i);
    ASSERT_GE(clears.size(), 3u);
    EXPECT_EQ(clears[1] - clears[0] - 1, 3838u);
    EXPECT_EQ(clears[2] - clears[1] - 1, 3838u);
    // The code after a clear is read at 9 bits again and is a literal.
    EXPECT_LT(codes[clears[1] + 1], 256u);
}

TEST(GifLzw, RoundTripsAtEveryCodeSize) {
    for (int m = 2; m <= 8; ++m) {
        for (std::size_t n : {std::size_t(1), std::size_t(2), std::size_t(5000), std::size_t(70000)}) {
            auto px = noise(n, 1 << m, unsigned(m * 100 + n));
            // Long runs exercise long slices and the string just defined.
            for (std::size_t i = n / 2; i < n && i < n / 2 + 3000; ++i) px[i] = 1;
            std::vector<std::uint8_t> codes;
            encodeLzw(px.data(), px.size(), m, codes);
            std::vector<std::uint8_t> back(n + 1, 0xEE);
            EXPECT_EQ(decodeLzw(codes.data(), codes.size(), m, back.data(), n), n);
            back.pop_back();
            EXPECT_EQ(back, px) << "m=" << m << " n=" << n;
        }
    }
}

TEST(GifLzw, DecoderNeverWritesPastTheFrame) {
    const std::vector<std::uint8_t> px(5000, 3);  // long strings near the end
    std::vector<std::uint8_t> codes;
    encodeLzw(px.data(), px.size(), 2, codes);
    for (std::size_t limit : {std::size_t(0), std::size_t(1), std::size_t(17), std::size_t(100), std::size_t(4999)}) {
        std::vector<std::uint8_t> out(limit + 64, 0xEE);
        EXPECT_EQ(decodeLzw(codes.data(), codes.size(), 2, out.data(), limit), limit);
        for (std::size_t i = limit; i < out.size(); ++i) ASSERT_EQ(out[i], 0xEE) << limit << " " << i;
    }
}

TEST(GifLzw, DecoderStopsAtUndefinedCodesAndAtTheEndOfData) {
    // m = 2, 3-bit codes: clear 4, literal 1 (defines 6), then 7, which is not
    // defined yet: decoding stops after one pixel.
    const std::vector<std::uint8_t> bad = {0xCC, 0x01};
    std::vector<std::uint8_t> out(8, 0xEE);
    EXPECT_EQ(decodeLzw(bad.data(), bad.size(), 2, out.data(), 8), 1u);
    EXPECT_EQ(out[0], 1);

    // A stream cut in the middle gives what its whole codes give.
    const auto px = noise(3000, 16, 3);
    std::vector<std::uint8_t> codes;
    encodeLzw(px.data(), px.size(), 4, codes);
    codes.resize(codes.size() / 2);
    std::vector<std::uint8_t> part(3000, 0);
    const std::size_t n = decodeLzw(codes.data(), codes.size(), 4, part.data(), part.size());
    EXPECT_GT(n, 100u);
    EXPECT_LT(n, 3000u);
    EXPECT_TRUE(std::equal(part.begin(), part.begin() + long(n), px.begin()));
}

TEST(GifLzw, DecoderHandlesMinimumCodeSizeOne) {
    // m = 1: clear 2, end 3, literals 0 and 1 at 2 bits: 2, 1, 0, 3.
    const std::vector<std::uint8_t> s = {0x06, 0x03};  // 10 01 00 11
    std::vector<std::uint8_t> out(4, 0xEE);
    EXPECT_EQ(decodeLzw(s.data(), s.size(), 1, out.data(), 4), 2u);
    EXPECT_EQ(out[0], 1);
    EXPECT_EQ(out[1], 0);
}
