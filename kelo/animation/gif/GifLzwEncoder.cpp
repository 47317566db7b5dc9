// The encoder walks a trie whose root has one child per literal. A walk
// follows children while the next input byte has one; at the first byte
// without a child that child is added with the next free code and the code
// of the node reached is emitted. Children are found through a table indexed
// by (node, byte) whose entries are checked against each code's parent and
// byte, so the table never needs clearing when the trie is rebuilt.
#include "kelo/animation/gif/GifLzw.h"

#include <memory>

namespace kelo::gif {
namespace {

constexpr unsigned kMaxCodes = 4096;

class BitWriter {
public:
    explicit BitWriter(std::vector<std::uint8_t>& out) : out_(out) {}
    void put(unsigned code, int width) {
        acc_ |= std::uint64_t(code) << bits_;
        bits_ += width;
        if (bits_ >= 32) {
            const std::size_t at = out_.size();
            out_.resize(at + 4);
            std::uint8_t* p = out_.data() + at;
            p[0] = std::uint8_t(acc_);
            p[1] = std::uint8_t(acc_ >> 8);
            p[2] = std::uint8_t(acc_ >> 16);
            p[3] = std::uint8_t(acc_ >> 24);
            acc_ >>= 32;
            bits_ -= 32;
        }
    }
    void flush() {
        while (bits_ > 0) {
            out_.push_back(std::uint8_t(acc_));
            acc_ >>= 8;
            bits_ -= 8;
        }
        bits_ = 0;
        acc_ = 0;
    }

private:
    std::vector<std::uint8_t>& out_;
    std::uint64_t acc_ = 0;
    int bits_ = 0;
};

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
    // child[node * 256 + byte] is a candidate code; it is real when that code
    // is in use and was added under that node for that byte.
    std::unique_ptr<std::uint16_t[]> child(new std::uint16_t[kMaxCodes * 256]());
    std::uint16_t parent[kMaxCodes];
    std::uint8_t suffix[kMaxCodes];

    out.reserve(out.size() + count / 2 + 64);
    BitWriter writer(out);
    int width = m + 1;
    unsigned next = first;
    unsigned limit = 1u << width;
    writer.put(clear, width);

    std::size_t i = 0;
    while (i < count) {
        unsigned node = pixels[i++];
        bool added = false;
        while (i < count) {
            const std::uint8_t b = pixels[i];
            const unsigned c = child[node * 256 + b];
            if (c >= first && c < next && parent[c] == node && suffix[c] == b) {
                node = c;
                ++i;
                continue;
            }
            child[node * 256 + b] = std::uint16_t(next);
            parent[next] = std::uint16_t(node);
            suffix[next] = b;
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
            } else if (next > limit) {
                ++width;
                limit = 1u << width;
            }
        }
    }
    writer.put(clear + 1, width);
    writer.flush();
}

} // namespace kelo::gif
