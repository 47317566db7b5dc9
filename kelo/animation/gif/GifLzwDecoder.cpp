// The decoder keeps no string table: the string of a code is a slice of the
// output already written (its position and length), followed by the one byte
// that comes right after that slice. Each code is therefore copied once.
#include "kelo/animation/gif/GifLzw.h"

#include <cstring>

namespace kelo::gif {
namespace {

constexpr int kMaxCodes = 4096;

// Reads codes LSB first. The accumulator is refilled eight bytes at a time
// while that many remain, then byte by byte.
class BitReader {
public:
    BitReader(const std::uint8_t* data, std::size_t size) : p_(data), end_(data + size) {}

    // False when fewer than `width` bits remain.
    bool next(int width, unsigned& code) {
        if (bits_ < width) {
            refill();
            if (bits_ < width) return false;
        }
        code = unsigned(acc_ & ((1u << width) - 1));
        acc_ >>= width;
        bits_ -= width;
        return true;
    }

private:
    void refill() {
        if (end_ - p_ >= 8) {
            std::uint64_t v;
            std::memcpy(&v, p_, 8);
            acc_ |= v << bits_;
            p_ += (63 - bits_) >> 3;
            bits_ |= 56;
            return;
        }
        while (bits_ <= 56 && p_ < end_) {
            acc_ |= std::uint64_t(*p_++) << bits_;
            bits_ += 8;
        }
    }

    const std::uint8_t* p_;
    const std::uint8_t* end_;
    std::uint64_t acc_ = 0;
    int bits_ = 0;
};

} // namespace

std::size_t decodeLzw(const std::uint8_t* data, std::size_t size, int m, std::uint8_t* out,
                      std::size_t outSize) {
    if (m < 1 || m > 8) return 0;
    const unsigned clear = 1u << m;
    const unsigned endCode = clear + 1;
    std::uint32_t position[kMaxCodes];
    std::uint16_t length[kMaxCodes];
    int width = m + 1;
    unsigned next = clear + 2;
    unsigned limit = 1u << width;
    std::size_t o = 0;
    BitReader reader(data, size);
    unsigned code;
    while (reader.next(width, code)) {
        if (code < clear) {
            if (o >= outSize) break;
            if (next < kMaxCodes) {
                position[next] = std::uint32_t(o);
                length[next] = 1;
                ++next;
            }
            out[o++] = std::uint8_t(code);
        } else if (code == clear) {
            width = m + 1;
            limit = 1u << width;
            next = clear + 2;
            continue;
        } else if (code == endCode || code >= next) {
            break;  // the end, or a code that is not defined yet
        } else {
            const std::size_t from = position[code];
            const std::size_t len = length[code];  // the slice; one more byte follows it
            if (next < kMaxCodes) {
                position[next] = std::uint32_t(o);
                length[next] = std::uint16_t(len + 1);
                ++next;
            }
            if (o + len + 1 + 16 <= outSize) {
                // Room for whole 16-byte moves. The source slice ends at or
                // before o, so every byte read for the first len bytes is final.
                std::uint8_t* dst = out + o;
                const std::uint8_t* src = out + from;
                for (std::size_t k = 0; k < len; k += 16) {
                    std::uint8_t chunk[16];
                    std::memcpy(chunk, src + k, 16);
                    std::memcpy(dst + k, chunk, 16);
                }
                dst[len] = out[from + len];
                o += len + 1;
            } else {
                const std::size_t total = len + 1;
                const std::size_t room = outSize - o;
                const std::size_t n = total < room ? total : room;
                for (std::size_t k = 0; k < n; ++k) out[o + k] = out[from + k];
                o += n;
                if (n < total) break;  // the frame is full
            }
        }
        if (next > limit && width < 12) {
            ++width;
            limit = 1u << width;
        }
    }
    return o;
}

} // namespace kelo::gif
