#pragma once
// Builds KELO2 files for tests from the format description: a chunk stream
// (u16 tag, u32 length, data) behind a header, compressed with zlib.
#include "document/FileTestSupport.h"

#include <zlib.h>

#include <initializer_list>
#include <string>
#include <vector>

namespace kelo::testing {

inline Bytes chunk(std::uint16_t tag, const Bytes& data) {
    Bytes b;
    put16(b, tag);
    put32(b, std::uint32_t(data.size()));
    append(b, data);
    return b;
}
inline Bytes u8(std::uint32_t v) { return Bytes{std::uint8_t(v)}; }
inline Bytes u16(std::uint32_t v) { Bytes b; put16(b, v); return b; }
inline Bytes u32(std::uint32_t v) { Bytes b; put32(b, v); return b; }
inline Bytes text(const std::string& s) { return Bytes(s.begin(), s.end()); }
inline Bytes cat(std::initializer_list<Bytes> parts) {
    Bytes b;
    for (const auto& p : parts) append(b, p);
    return b;
}

inline Bytes layer(const std::string& name, int visible, const Bytes& pixels) {
    return chunk(2003, cat({chunk(1000, text(name)), chunk(1001, u32(9)), chunk(1005, u8(visible)),
                            chunk(1008, Bytes(5, 0xAA)),  // a floating selection: skipped
                            chunk(1006, pixels)}));
}
inline Bytes image(int w, int h, std::uint32_t paletteId, const std::vector<Bytes>& layers) {
    Bytes b = cat({chunk(1000, text("img")), chunk(1001, u32(1)), chunk(1005, u16(w)), chunk(1006, u16(h)),
                   chunk(1007, u32(paletteId)), chunk(4000, cat({u16(1), u16(1)})), chunk(4001, Bytes(1, 0))});
    for (const auto& l : layers) append(b, l);
    return chunk(2003, b);
}
inline Bytes palette(std::uint32_t id, const Bytes& bgr) {
    return chunk(3003, cat({chunk(1000, text("pal")), chunk(1001, u32(id)), chunk(1005, bgr)}));
}

// Header and zlib stream around a chunk stream. `statedSize` 0 means the real size.
inline Bytes kelo2(const Bytes& stream, int version = 0, int mode = 1, std::uint32_t statedSize = 0) {
    uLongf len = compressBound(uLong(stream.size()));
    Bytes z(len);
    compress2(z.data(), &len, stream.data(), uLong(stream.size()), 6);
    z.resize(len);
    Bytes b = text("KELO2");
    put16(b, std::uint32_t(version));
    b.push_back(std::uint8_t(mode));
    put32(b, statedSize ? statedSize : std::uint32_t(stream.size()));
    append(b, z);
    return b;
}

inline Bytes ramp(std::size_t n, int start) {
    Bytes b(n);
    for (std::size_t i = 0; i < n; ++i) b[i] = std::uint8_t(start + i);
    return b;
}

// Three images: the first two with their own palettes, the third naming a
// palette that does not exist and so taking the current palette (number 1).
inline Bytes threeImages() {
    std::string longName(78, 'a');
    longName += "\x8a\xbf";  // a double-byte character across the 79-byte cut
    return cat({chunk(1000, u8(8)), chunk(1001, text("ignored")), chunk(2002, u8(1)), chunk(3001, u16(3)),
                palette(50, Bytes{1, 2, 3, 4, 5, 6, 7, 8, 9}),
                palette(60, Bytes{10, 20, 30, 40, 50, 60, 70, 80, 90, 11, 12, 13}),  // 4 colours, 3 used
                chunk(3004, u32(1)), chunk(3006, u32(0x1234)),
                image(3, 2, 50, {layer("\x94\x77\x8c\x69", 1, ramp(6, 0)), layer(longName, 0, ramp(8, 100))}),
                image(2, 2, 60, {layer("one", 1, ramp(4, 50))}),
                image(1, 3, 99, {layer("x", 1, ramp(3, 7))})});
}

} // namespace kelo::testing
