#pragma once
// Builds GIF byte streams block by block for the codec tests.
#include "kelo/animation/gif/GifLzw.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace giftest {

struct GifBytes {
    std::vector<std::uint8_t> b;

    GifBytes& raw(std::initializer_list<int> v) {
        for (int x : v) b.push_back(std::uint8_t(x));
        return *this;
    }
    GifBytes& text(const std::string& s) {
        b.insert(b.end(), s.begin(), s.end());
        return *this;
    }
    GifBytes& u16(int v) { return raw({v & 0xFF, (v >> 8) & 0xFF}); }
    // "GIF89a", screen descriptor and a global table of 2^(sizeField+1) grey entries.
    GifBytes& header(int w, int h, int sizeField = 1, bool global = true, int resolution = 8,
                     const char* version = "89a") {
        text("GIF").text(version).u16(w).u16(h);
        raw({(global ? 0x80 : 0) | ((resolution - 1) << 4) | sizeField, 0, 0});
        if (global)
            for (int i = 0; i < (2 << sizeField); ++i) raw({i, i, i});
        return *this;
    }
    GifBytes& gce(int delay, bool transparent, int index, int disposal = 0) {
        return raw({0x21, 0xF9, 4, (disposal << 2) | (transparent ? 1 : 0)}).u16(delay).raw({index, 0});
    }
    // Image descriptor (no local table unless localField >= 0), then data.
    GifBytes& image(int x, int y, int w, int h, const std::vector<std::uint8_t>& pixels, bool interlaced = false,
                    int localField = -1) {
        raw({0x2C}).u16(x).u16(y).u16(w).u16(h);
        raw({(localField >= 0 ? 0x80 | localField : 0) | (interlaced ? 0x40 : 0)});
        if (localField >= 0)
            for (int i = 0; i < (2 << localField); ++i) raw({255 - i, i, 0});
        std::uint8_t largest = 0;
        for (auto p : pixels) largest = p > largest ? p : largest;
        const int m = kelo::gif::minimumCodeSize(largest);
        std::vector<std::uint8_t> codes;
        kelo::gif::encodeLzw(pixels.data(), pixels.size(), m, codes);
        return data(m, codes);
    }
    GifBytes& data(int m, const std::vector<std::uint8_t>& codes) {
        raw({m});
        return subBlocks(codes);
    }
    GifBytes& subBlocks(const std::vector<std::uint8_t>& bytes) {
        std::size_t i = 0;
        while (i < bytes.size()) {
            const std::size_t n = bytes.size() - i < 255 ? bytes.size() - i : 255;
            b.push_back(std::uint8_t(n));
            b.insert(b.end(), bytes.begin() + long(i), bytes.begin() + long(i + n));
            i += n;
        }
        b.push_back(0);
        return *this;
    }
    GifBytes& trailer() { return raw({0x3B}); }
};

inline bool writeFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    return std::fclose(f) == 0 && ok;
}

inline std::vector<std::uint8_t> readFile(const std::string& path) {
    std::vector<std::uint8_t> out;
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return out;
    std::uint8_t buf[4096];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) out.insert(out.end(), buf, buf + n);
    std::fclose(f);
    return out;
}

} // namespace giftest
