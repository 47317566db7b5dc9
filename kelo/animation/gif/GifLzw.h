#pragma once
// Variable-length LZW of GIF image data. Codes are packed least-significant
// bit first; the clear code is 2^m, the end code 2^m + 1, codes go up to 4095.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace kelo::gif {

// Decodes `size` bytes of code stream with minimum code size `m` (1–8) into
// `out`, never writing more than `outSize` bytes. Decoding stops at the end
// code, at a code that is not yet defined, when the bytes run out or when the
// output is full. Returns the number of bytes produced.
std::size_t decodeLzw(const std::uint8_t* data, std::size_t size, int m, std::uint8_t* out,
                      std::size_t outSize);

// The minimum code size for pixels whose largest value is `largest`: 8 for
// 255, else the smallest b with largest + 1 <= 2^b, and at least 2.
int minimumCodeSize(std::uint8_t largest);

// Encodes `count` pixels (each below 2^m) and appends the code stream to `out`.
void encodeLzw(const std::uint8_t* pixels, std::size_t count, int m, std::vector<std::uint8_t>& out);

} // namespace kelo::gif
