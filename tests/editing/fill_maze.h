#pragma once
// A perfect maze for the region-search tests (tests/editing/fill_search_test.cpp)
// and benchmark (bench/fill_bench.cpp): passages (0) on odd coordinates, walls
// (1), carved by a depth-first walk from (1, 1) in the order the seed gives.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <random>
#include <utility>
#include <vector>

namespace kelo::reference {

inline std::vector<std::uint8_t> carveMaze(int w, int h, unsigned seed) {
    std::vector<std::uint8_t> plane(std::size_t(w) * h, 1);
    auto at = [&](int x, int y) -> std::uint8_t& { return plane[std::size_t(y) * w + x]; };
    std::mt19937 rng(seed);
    std::vector<std::pair<int, int>> path{{1, 1}};
    at(1, 1) = 0;
    while (!path.empty()) {
        auto [x, y] = path.back();
        int dirs[4][2] = {{2, 0}, {-2, 0}, {0, 2}, {0, -2}};
        std::shuffle(std::begin(dirs), std::end(dirs), rng);
        bool moved = false;
        for (auto& d : dirs) {
            const int nx = x + d[0], ny = y + d[1];
            if (nx > 0 && ny > 0 && nx < w - 1 && ny < h - 1 && at(nx, ny) == 1) {
                at(x + d[0] / 2, y + d[1] / 2) = 0;
                at(nx, ny) = 0;
                path.push_back({nx, ny});
                moved = true;
                break;
            }
        }
        if (!moved) path.pop_back();
    }
    return plane;
}

} // namespace kelo::reference
