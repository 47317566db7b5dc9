#include "vistrel/Stretch.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

namespace vistrel {

void stretchMap(int sourceSize, int destSize, bool mirror, int* out) {
    for (int d = 0; d < destSize; ++d) {
        const int along = mirror ? destSize - 1 - d : d;
        out[d] = int(std::int64_t(along) * sourceSize / destSize);
    }
}

void stretchImage(const PixelImage& src, PixelImage& dst, StretchOptions options) {
    const int dw = dst.width, dh = dst.height;
    if (dw <= 0 || dh <= 0) return;
    if (src.width <= 0 || src.height <= 0) {
        std::fill(dst.pixels.begin(), dst.pixels.end(), kOpaque);
        return;
    }
    thread_local std::vector<int> columns, rows;
    columns.resize(std::size_t(dw));
    rows.resize(std::size_t(dh));
    stretchMap(src.width, dw, options.mirrorX, columns.data());
    stretchMap(src.height, dh, options.mirrorY, rows.data());
    const std::uint32_t flip = options.invert ? 0x00FFFFFFu : 0u;
    const std::size_t rowBytes = std::size_t(dw) * sizeof(std::uint32_t);
    for (int y = 0; y < dh; ++y) {
        std::uint32_t* out = dst.row(y);
        // Rows that show the same source row as the one above are copies of it.
        if (y > 0 && rows[y] == rows[y - 1]) {
            std::memcpy(out, dst.row(y - 1), rowBytes);
            continue;
        }
        const std::uint32_t* in = src.row(rows[y]);
        const int* col = columns.data();
        for (int x = 0; x < dw; ++x) out[x] = (in[col[x]] ^ flip) | kOpaque;
    }
}

} // namespace vistrel
