// The encoder walks a trie whose root has one child per literal. A walk
// follows children while the next input byte has one; at the first byte
// without a child that child is added with the next free code and the code
// of the node reached is emitted.
//
// Children are found in one of two ways, chosen per frame by what clearing
// the lookup costs against the frame's size:
// - a table indexed by (node, byte): a row of 2^m entries for every code the
//   frame can reach, small enough to stay in cache for few colours, whose
//   entries are checked against each code's parent and byte, so that it never
//   needs clearing when the trie is rebuilt; with run chains that let a walk
//   over a run of one byte jump to the longest code of that run;
// - for frames too small to pay for clearing that table, an open-addressing
//   hash of (node, byte) with room for twice the codes the frame can add.
#include "kelo/animation/gif/GifLzw.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>

namespace kelo::gif {
namespace {

constexpr unsigned kMaxCodes = 4096;
// The (node, byte) table is used when it costs at most this many bytes to
// clear per pixel of the frame.
constexpr std::size_t kTableBytesPerPixel = 32;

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

namespace {

constexpr unsigned kNone = 0xFFFFu;

// The trie's codes: the parent and the last byte of each.
struct Codes {
    std::uint16_t parent[kMaxCodes];
    std::uint8_t suffix[kMaxCodes];
};

// The (node, byte) table, validated against the codes in use.
class ChildTable {
public:
    ChildTable(int m, unsigned rows)
        : m_(m), child_(static_cast<std::uint16_t*>(std::calloc((std::size_t(rows) << m) + 256, 2))) {
        if (!child_) throw std::bad_alloc();
    }
    // The child's code, or kNone; `first`/`next` bound the codes in use.
    unsigned find(const Codes& c, unsigned node, std::uint8_t b, unsigned first, unsigned next) const {
        const unsigned code = child_.get()[(node << m_) | b];
        return code - first < next - first && c.parent[code] == node && c.suffix[code] == b ? code : kNone;
    }
    void add(unsigned node, std::uint8_t b, unsigned code) { child_.get()[(node << m_) | b] = std::uint16_t(code); }
    void reset() {}

private:
    struct Free {
        void operator()(void* p) const { std::free(p); }
    };
    int m_;
    std::unique_ptr<std::uint16_t[], Free> child_;
};

// The (node, byte) hash: entries are key << 12 | code with key = node << 8 | byte.
// Node 4095 never has a child (the dictionary is full before it could), so
// the all-ones entry marks a free slot.
class ChildHash {
public:
    explicit ChildHash(unsigned codes) {
        unsigned size = 64;
        while (size < codes * 4) size *= 2;
        mask_ = size - 1;
        shift_ = 32 - __builtin_ctz(size);
        slots_.reset(new std::uint32_t[size]);
        reset();
    }
    unsigned find(const Codes&, unsigned node, std::uint8_t b, unsigned, unsigned) {
        const std::uint32_t key = node << 8 | b;
        std::uint32_t h = (key * 2654435761u) >> shift_;
        for (;;) {
            const std::uint32_t e = slots_[h];
            if (e == kFree) {
                slot_ = h;
                return kNone;
            }
            if (e >> 12 == key) return e & 0xFFFu;
            h = (h + 1) & mask_;
        }
    }
    // Adds at the free slot the last find() stopped at.
    void add(unsigned node, std::uint8_t b, unsigned code) { slots_[slot_] = (node << 8 | b) << 12 | code; }
    void reset() { std::memset(slots_.get(), 0xFF, (std::size_t(mask_) + 1) * 4); }

private:
    static constexpr std::uint32_t kFree = 0xFFFFFFFFu;
    std::unique_ptr<std::uint32_t[]> slots_;
    std::uint32_t mask_ = 0, slot_ = 0;
    int shift_ = 0;
};

// Runs: runCode[k * 256 + b] is the code of the string of k + 1 bytes b for
// k below runCount[b] (each is the b-child of the one before), and
// runLength[code] is that length for such codes, 0 for all others. A walk
// that starts on a run jumps along this chain instead of stepping.
class RunChains {
public:
    RunChains() : runCode_(new std::uint16_t[256 * kMaxCodes]) {}
    void reset(Codes& c, unsigned clear) {
        for (unsigned b = 0; b < clear; ++b) {
            runCode_[b] = std::uint16_t(b);
            runCount_[b] = 1;
            runLength_[b] = 1;
            c.suffix[b] = std::uint8_t(b);
        }
    }
    // Moves `node` and `i` to the end of the longest known run of pixels[i - 1].
    void jump(const std::uint8_t* pixels, std::size_t count, std::size_t& i, unsigned& node) const {
        const std::uint8_t start = std::uint8_t(node);
        if (i < count && pixels[i] == start && runCount_[start] > 1) {
            const std::size_t r = runOf(pixels + i, start, std::min<std::size_t>(count - i, runCount_[start] - 1u));
            node = runCode_[r * 256 + start];
            i += r;
        }
    }
    // `code` was added as the b-child of `node`.
    void added(const Codes& c, unsigned node, std::uint8_t b, unsigned code) {
        if (runLength_[node] != 0 && c.suffix[node] == b) {
            runLength_[code] = std::uint16_t(runLength_[node] + 1);
            runCode_[std::size_t(runCount_[b]++) * 256 + b] = std::uint16_t(code);
        } else {
            runLength_[code] = 0;
        }
    }

private:
    std::unique_ptr<std::uint16_t[]> runCode_;
    std::uint16_t runCount_[256];
    std::uint16_t runLength_[kMaxCodes];
};

// Without run chains: literals only.
struct NoRuns {
    void reset(Codes& c, unsigned clear) {
        for (unsigned b = 0; b < clear; ++b) c.suffix[b] = std::uint8_t(b);
    }
    void jump(const std::uint8_t*, std::size_t, std::size_t&, unsigned&) const {}
    void added(const Codes&, unsigned, std::uint8_t, unsigned) {}
};

template <class Children, class Runs>
void encodeWith(const std::uint8_t* pixels, std::size_t count, int m, Children& children, Runs& runs,
                std::vector<std::uint8_t>& out) {
    const unsigned clear = 1u << m;
    const unsigned first = clear + 2;
    Codes codes;
    runs.reset(codes, clear);

    BitWriter writer(out, count);
    int width = m + 1;
    unsigned next = first;
    unsigned limit = 1u << width;
    writer.put(clear, width);

    std::size_t i = 0;
    while (i < count) {
        unsigned node = pixels[i++];
        runs.jump(pixels, count, i, node);
        bool added = false;
        while (i < count) {
            const std::uint8_t b = pixels[i];
            const unsigned c = children.find(codes, node, b, first, next);
            if (c != kNone) {
                node = c;
                ++i;
                continue;
            }
            children.add(node, b, next);
            codes.parent[next] = std::uint16_t(node);
            codes.suffix[next] = b;
            runs.added(codes, node, b, next);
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
                children.reset();
                runs.reset(codes, clear);
            } else if (next > limit) {
                ++width;
                limit = 1u << width;
            }
        }
    }
    writer.put(clear + 1, width);
    writer.finish();
}

} // namespace

void encodeLzw(const std::uint8_t* pixels, std::size_t count, int m, std::vector<std::uint8_t>& out) {
    const unsigned first = (1u << m) + 2;
    // Each emitted code adds at most one: no frame reaches more codes than it has pixels.
    const unsigned reach = unsigned(std::min<std::size_t>(kMaxCodes, first + count));
    const std::size_t tableBytes = ((std::size_t(reach) << m) + 256) * 2;
    if (tableBytes <= count * kTableBytesPerPixel) {
        ChildTable children(m, reach);
        RunChains runs;
        encodeWith(pixels, count, m, children, runs, out);
    } else {
        ChildHash children(reach - first);
        NoRuns runs;
        encodeWith(pixels, count, m, children, runs, out);
    }
}

} // namespace kelo::gif
