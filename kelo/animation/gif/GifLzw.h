#pragma once
// Variable-length LZW of GIF image data. Codes are packed least-significant
// bit first; the clear code is 2^m, the end code 2^m + 1, codes go up to 4095.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace kelo::gif {

// Decodes a code stream with minimum code size `m` (1–8) into `out`, never
// writing more than `outSize` bytes, from pieces of the stream given one after
// the other (the data sub-blocks as they are read). Decoding stops at the end
// code, at a code that is not yet defined or when the output is full; bits of
// a code cut by the end of a piece wait for the next piece.
class LzwDecoder {
public:
    LzwDecoder(int m, std::uint8_t* out, std::size_t outSize);
    void feed(const std::uint8_t* data, std::size_t size);
    // Nothing more will be decoded (end code, undefined code, output full).
    bool finished() const { return finished_; }
    std::size_t produced() const { return o_; }

    // Bits of the stream taken by whole codes so far.
    std::uint64_t consumedBits() const { return fedBits_ - std::uint64_t(bits_); }
    // Where the first and the second clear code ended (the bits consumed up
    // to and including it), or 0 while there was none.
    std::uint64_t clearEnd(int k) const { return clearEnds_[k]; }
    // When a clear code ends exactly `bit` bits into the stream, the output
    // size there is remembered (watchReached(), watchedOutput()).
    void watch(std::uint64_t bit) { watch_ = bit; }
    bool watchReached() const { return watchReached_; }
    std::size_t watchedOutput() const { return watchedOutput_; }
    // The stream starts `bits` (0–7) bits into the first byte fed; the bits
    // before are not part of it.
    void skipBits(int bits) { skip_ = bits; }

private:
    int m_;
    std::uint8_t* out_;
    std::size_t outSize_;
    std::size_t o_ = 0;
    bool finished_ = false;
    int width_ = 0;
    unsigned next_ = 0;
    std::uint64_t acc_ = 0;  // bits not yet used, lowest first
    int bits_ = 0;
    std::uint64_t fedBits_ = 0;  // every bit fed, skipped ones not counted
    int skip_ = 0;
    std::uint64_t clearEnds_[2] = {0, 0};
    std::uint64_t watch_ = 0;
    bool watchReached_ = false;
    std::size_t watchedOutput_ = 0;
    // The dictionary: per code, where its slice of the output starts and its length.
    std::uint32_t position_[4096];
    std::uint16_t length_[4096];
};

// Code bytes on their way to a decoder, gathered from the sub-blocks (at
// most 255 bytes each) into pieces of a few kilobytes.
class CodeStaging {
public:
    // Adds `n` (at most 255) bytes; true when the bytes gathered before them
    // went to `decoder` first.
    bool add(LzwDecoder& decoder, const std::uint8_t* bytes, std::size_t n) {
        const bool fed = staged_ + n > sizeof data_;
        if (fed) flush(decoder);
        std::memcpy(data_ + staged_, bytes, n);
        staged_ += n;
        return fed;
    }
    // Gives `decoder` what is gathered.
    void flush(LzwDecoder& decoder) {
        decoder.feed(data_, staged_);
        staged_ = 0;
    }

private:
    std::uint8_t data_[16384];
    std::size_t staged_ = 0;
};

// The whole code stream at once: `size` bytes. Returns the number of bytes produced.
std::size_t decodeLzw(const std::uint8_t* data, std::size_t size, int m, std::uint8_t* out,
                      std::size_t outSize);

// The minimum code size for pixels whose largest value is `largest`: 8 for
// 255, else the smallest b with largest + 1 <= 2^b, and at least 2.
int minimumCodeSize(std::uint8_t largest);

// Encodes `count` pixels (each below 2^m) and appends the code stream to `out`.
void encodeLzw(const std::uint8_t* pixels, std::size_t count, int m, std::vector<std::uint8_t>& out);

} // namespace kelo::gif
