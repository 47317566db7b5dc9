#pragma once
// The selection builder's masks the plain way, for comparison: the interior
// fill and the same-colour search as a depth-first walk with one
// (x, y, direction) record per step, a visited map per region and a stack
// sized for two records a cell.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace kelo::test {

struct WalkRecord {
    std::int16_t x, y;
    std::uint8_t dir;  // 1 up, 2 down, 3 left, 4 right, 0 the seed
};

// Peak memory of the last walk (bytes: the visited map and the stack held at once).
inline std::size_t& referencePeakBytes() {
    static std::size_t peak = 0;
    return peak;
}

// Fills one undecided region of `mask` (w × h, values 0, 1, 2) from (sx, sy).
inline void referenceMakeEnableSub(std::vector<std::uint8_t>& mask, int w, int h, int sx, int sy) {
    std::vector<std::uint8_t> visited(std::size_t(w) * h, 0);
    std::vector<WalkRecord> stack;
    stack.reserve(std::size_t(w) * h * 2);
    referencePeakBytes() = std::max(referencePeakBytes(), visited.size() + stack.capacity() * 6);
    std::uint8_t result = 1;
    stack.push_back({std::int16_t(sx), std::int16_t(sy), 0});
    while (!stack.empty()) {
        const WalkRecord r = stack.back();
        stack.pop_back();
        const int x = r.x, y = r.y;
        const std::size_t i = std::size_t(y) * w + x;
        if (mask[i] == 0) result = 0;
        if (mask[i] == 2 && (x == 0 || y == 0 || x == w - 1 || y == h - 1)) result = 0;
        if (visited[i] || mask[i] != 2) continue;
        visited[i] = 1;
        if (y > 0 && r.dir != 2) stack.push_back({std::int16_t(x), std::int16_t(y - 1), 1});
        if (y < h - 1 && r.dir != 1) stack.push_back({std::int16_t(x), std::int16_t(y + 1), 2});
        if (x > 0 && r.dir != 4) stack.push_back({std::int16_t(x - 1), std::int16_t(y), 3});
        if (x < w - 1 && r.dir != 3) stack.push_back({std::int16_t(x + 1), std::int16_t(y), 4});
    }
    for (std::size_t i = 0; i < visited.size(); ++i)
        if (visited[i]) mask[i] = result;
}

// The interior fill of an outline given as points inside a w × h rectangle.
template <class Points>
std::vector<std::uint8_t> referenceMakeEnable(const Points& points, int left, int top, int w, int h) {
    std::vector<std::uint8_t> mask(std::size_t(w) * h, 2);
    for (const auto& p : points) mask[std::size_t(p.y - top) * w + (p.x - left)] = 1;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (mask[std::size_t(y) * w + x] == 2) referenceMakeEnableSub(mask, w, h, x, y);
    return mask;
}

// The same-colour region: a visited map of the image's size, bounds through out-parameters.
inline std::vector<std::uint8_t> referencePaintGet(const std::vector<std::uint8_t>& image, int W, int H, int sx,
                                                   int sy, int& l, int& t, int& r, int& b) {
    std::vector<std::uint8_t> visited(std::size_t(W) * H, 0);
    std::vector<WalkRecord> stack;
    stack.reserve(std::size_t(W) * H * 2);
    referencePeakBytes() = std::max(referencePeakBytes(), visited.size() + stack.capacity() * 6);
    const std::uint8_t seed = image[std::size_t(sy) * W + sx];
    l = r = sx;
    t = b = sy;
    stack.push_back({std::int16_t(sx), std::int16_t(sy), 0});
    while (!stack.empty()) {
        const WalkRecord rec = stack.back();
        stack.pop_back();
        const int x = rec.x, y = rec.y;
        const std::size_t i = std::size_t(y) * W + x;
        if (visited[i] || image[i] != seed) continue;
        visited[i] = 1;
        l = std::min(l, x);
        r = std::max(r, x);
        t = std::min(t, y);
        b = std::max(b, y);
        if (y > 0 && rec.dir != 2) stack.push_back({std::int16_t(x), std::int16_t(y - 1), 1});
        if (y < H - 1 && rec.dir != 1) stack.push_back({std::int16_t(x), std::int16_t(y + 1), 2});
        if (x > 0 && rec.dir != 4) stack.push_back({std::int16_t(x - 1), std::int16_t(y), 3});
        if (x < W - 1 && rec.dir != 3) stack.push_back({std::int16_t(x + 1), std::int16_t(y), 4});
    }
    std::vector<std::uint8_t> mask(std::size_t(r - l + 1) * (b - t + 1));
    for (int y = t; y <= b; ++y)
        for (int x = l; x <= r; ++x) mask[std::size_t(y - t) * (r - l + 1) + (x - l)] = visited[std::size_t(y) * W + x];
    return mask;
}

} // namespace kelo::test
