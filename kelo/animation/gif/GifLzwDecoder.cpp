// The decoder keeps no string table: the string of a code is a slice of the
// output already written (its position and length), followed by the one byte
// that comes right after that slice. Each code is therefore copied once.
#include "kelo/animation/gif/GifLzw.h"

#include <cstring>

namespace kelo::gif {
namespace {

constexpr unsigned kMaxCodes = 4096;

// Reads codes LSB first from one piece of the stream, starting with the bits
// left over from the piece before. The accumulator is refilled eight bytes at
// a time while that many remain, then byte by byte.
class BitReader {
public:
    BitReader(const std::uint8_t* data, std::size_t size, std::uint64_t acc, int bits)
        : p_(data), end_(data + size), acc_(acc), bits_(bits) {}

    // Bytes of the piece taken into the accumulator, and the bits in it.
    std::size_t bytesTaken(const std::uint8_t* data) const { return std::size_t(p_ - data); }
    int bitsHeld() const { return bits_; }

    // False when fewer than `width` bits remain in this piece.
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
    // The bits not used, with every byte of the piece taken in.
    void rest(std::uint64_t& acc, int& bits) {
        refill();
        acc = acc_;
        bits = bits_;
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
    std::uint64_t acc_;
    int bits_;
};

} // namespace

LzwDecoder::LzwDecoder(int m, std::uint8_t* out, std::size_t outSize)
    : m_(m), out_(out), outSize_(outSize), finished_(m < 1 || m > 8), width_(m + 1), next_((1u << m) + 2) {}

void LzwDecoder::feed(const std::uint8_t* data, std::size_t size) {
    if (finished_) return;
    if (skip_ && size) {
        // The stream's first bits are the high ones of this byte.
        acc_ |= std::uint64_t(data[0] >> skip_) << bits_;
        bits_ += 8 - skip_;
        fedBits_ += std::uint64_t(8 - skip_);
        skip_ = 0;
        ++data;
        --size;
    }
    // Bits consumed before this piece: every bit fed so far less those held.
    const std::uint64_t before = fedBits_ - std::uint64_t(bits_);
    const int held = bits_;
    fedBits_ += std::uint64_t(size) * 8;
    // The state in locals for the loop (the output bytes could alias members).
    const unsigned clear = 1u << m_;
    const unsigned endCode = clear + 1;
    std::uint8_t* const out = out_;
    const std::size_t outSize = outSize_;
    int width = width_;
    unsigned next = next_;
    unsigned limit = 1u << width;
    std::size_t o = o_;
    std::uint32_t* const position = position_;
    std::uint16_t* const length = length_;
    bool finished = false;
    BitReader reader(data, size, acc_, bits_);
    unsigned code;
    while (reader.next(width, code)) {
        if (code < clear) {
            if (o >= outSize) {
                finished = true;
                break;
            }
            if (next < kMaxCodes) {
                position[next] = std::uint32_t(o);
                length[next] = 1;
                ++next;
            }
            out[o++] = std::uint8_t(code);
        } else if (code == clear) {
            width = m_ + 1;
            limit = 1u << width;
            next = clear + 2;
            const std::uint64_t end =
                before + std::uint64_t(held) + std::uint64_t(reader.bytesTaken(data)) * 8 - std::uint64_t(reader.bitsHeld());
            if (clearEnds_[0] == 0)
                clearEnds_[0] = end;
            else if (clearEnds_[1] == 0)
                clearEnds_[1] = end;
            if (end == watch_ && !watchReached_) {
                watchReached_ = true;
                watchedOutput_ = o;
            }
            continue;
        } else if (code == endCode || code >= next) {
            finished = true;  // the end, or a code that is not defined yet
            break;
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
                if (n < total) {
                    finished = true;  // the frame is full
                    break;
                }
            }
        }
        if (next > limit && width < 12) {
            ++width;
            limit = 1u << width;
        }
    }
    reader.rest(acc_, bits_);
    width_ = width;
    next_ = next;
    o_ = o;
    finished_ = finished;
}

std::size_t decodeLzw(const std::uint8_t* data, std::size_t size, int m, std::uint8_t* out,
                      std::size_t outSize) {
    LzwDecoder decoder(m, out, outSize);
    decoder.feed(data, size);
    return decoder.produced();
}

} // namespace kelo::gif
