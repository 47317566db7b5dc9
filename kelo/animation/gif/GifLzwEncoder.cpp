// The encoder walks a trie whose root has one child per literal. A walk
// follows children while the next input byte has one; at the first byte
// without a child that child is added with the next free code and the code
// of the node reached is emitted. Children are found through a table indexed
// by (node, byte) — 4096 rows of 2^m entries, small enough to stay in cache
// for few colours — whose entries are checked against each code's parent and
// byte, so the table never needs clearing when the trie is rebuilt.
#include "kelo/animation/gif/GifLzw.h"

#include <algorithm>
#include <cstring>
#include <memory>

namespace kelo::gif {
namespace {

constexpr unsigned kMaxCodes = 4096;

// Packs codes LSB first into a scratch buffer sized for the worst case
// (every pixel its own 12-bit code, plus the clear codes); only the part
// written is touched and then appended to the output.
class BitWriter {
public:
    BitWriter(std::vector<std::uint8_t>& out, std::size_t pixels)
        : out_(out), scratch_(new std::uint8_t[pixels * 2 + pixels / 1024 * 4 + 64]), p_(scratch_.get()) {}
    void put(unsigned code, int width) {
        acc_ |= std::uint64_t(code) << bits_;
        bits_ += width;
        if (bits_ >= 32) {
            p_[0] = std::uint8_t(acc_);
            p_[1] = std::uint8_t(acc_ >> 8);
            p_[2] = std::uint8_t(acc_ >> 16);
            p_[3] = std::uint8_t(acc_ >> 24);
            p_ += 4;
            acc_ >>= 32;
            bits_ -= 32;
        }
    }
    void finish() {
        while (bits_ > 0) {
            *p_++ = std::uint8_t(acc_);
            acc_ >>= 8;
            bits_ -= 8;
        }
        out_.insert(out_.end(), scratch_.get(), p_);
    }

private:
    std::vector<std::uint8_t>& out_;
    std::unique_ptr<std::uint8_t[]> scratch_;
    std::uint8_t* p_;
    std::uint64_t acc_ = 0;
    int bits_ = 0;
};

// How many of the first `limit` bytes at p equal b.
std::size_t runOf(const std::uint8_t* p, std::uint8_t b, std::size_t limit) {
    const std::uint64_t pattern = 0x0101010101010101ull * b;
    std::size_t r = 0;
    while (r + 8 <= limit) {
        std::uint64_t v;
        std::memcpy(&v, p + r, 8);
        const std::uint64_t diff = v ^ pattern;
        if (diff != 0) return r + std::size_t(__builtin_ctzll(diff) >> 3);
        r += 8;
    }
    while (r < limit && p[r] == b) ++r;
    return r;
}

} // namespace

int minimumCodeSize(std::uint8_t largest) {
    if (largest == 255) return 8;
    int b = 0;
    while ((1u << b) < unsigned(largest) + 1) ++b;
    return b < 2 ? 2 : b;
}

void encodeLzw(const std::uint8_t* pixels, std::size_t count, int m, std::vector<std::uint8_t>& out) {
    const unsigned clear = 1u << m;
    const unsigned first = clear + 2;
    // child[node << m | byte] is a candidate code; it is real when that code
    // is in use and was added under that node for that byte.
    // (256 spare entries keep a pixel at or above 2^m inside the table.)
    std::unique_ptr<std::uint16_t[]> child(new std::uint16_t[(std::size_t(kMaxCodes) << m) + 256]());
    std::uint16_t parent[kMaxCodes];
    std::uint8_t suffix[kMaxCodes];
    // Runs: runCode[k * 256 + b] is the code of the string of k + 1 bytes b
    // for k below runCount[b] (each is the b-child of the one before), and
    // runLength[code] is that length for such codes, 0 for all others. A walk
    // that starts on a run jumps along this chain instead of stepping.
    std::unique_ptr<std::uint16_t[]> runCode(new std::uint16_t[256 * kMaxCodes]);
    std::uint16_t runCount[256];
    std::uint16_t runLength[kMaxCodes];
    auto resetRuns = [&] {
        for (unsigned b = 0; b < clear; ++b) {
            runCode[b] = std::uint16_t(b);
            runCount[b] = 1;
            runLength[b] = 1;
            suffix[b] = std::uint8_t(b);
        }
    };
    resetRuns();

    BitWriter writer(out, count);
    int width = m + 1;
    unsigned next = first;
    unsigned limit = 1u << width;
    writer.put(clear, width);

    std::size_t i = 0;
    while (i < count) {
        const std::uint8_t start = pixels[i++];
        unsigned node = start;
        if (i < count && pixels[i] == start && runCount[start] > 1) {
            const std::size_t r = runOf(pixels + i, start, std::min<std::size_t>(count - i, runCount[start] - 1u));
            node = runCode[r * 256 + start];
            i += r;
        }
        bool added = false;
        while (i < count) {
            const std::uint8_t b = pixels[i];
            const unsigned c = child[(node << m) | b];
            if (c - first < next - first && parent[c] == node && suffix[c] == b) {
                node = c;
                ++i;
                continue;
            }
            child[(node << m) | b] = std::uint16_t(next);
            parent[next] = std::uint16_t(node);
            suffix[next] = b;
            if (runLength[node] != 0 && suffix[node] == b) {
                runLength[next] = std::uint16_t(runLength[node] + 1);
                runCode[std::size_t(runCount[b]++) * 256 + b] = std::uint16_t(next);
            } else {
                runLength[next] = 0;
            }
            ++next;
            added = true;
            break;
        }
        writer.put(node, width);
        if (added) {
            if (next == kMaxCodes) {
                writer.put(clear, width);
                width = m + 1;
                limit = 1u << width;
                next = first;
                resetRuns();
            } else if (next > limit) {
                ++width;
                limit = 1u << width;
            }
        }
    }
    writer.put(clear + 1, width);
    writer.finish();
}

} // namespace kelo::gif
