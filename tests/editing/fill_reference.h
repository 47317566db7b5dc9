#pragma once
// The plain region search of the paint tool, one pixel at a time with a stack
// of (x, y, arrival direction) records sized width × height × 3 in advance.
// It is kept as the reference the run-based searches are checked against
// (tests) and timed against (bench/fill_bench.cpp).
#include "kelo/editing/canvas/CanvasRect.h"

#include <cstddef>
#include <cstdint>
#include <memory>

namespace kelo::reference {

enum class Pushes { FourWay, Horizontal, Vertical };

struct Record {
    std::uint16_t x, y;
    std::uint8_t dir;  // 0 start, 1 moved up, 2 moved down, 3 moved left, 4 moved right
};

struct Result {
    std::size_t peakRecords = 0;
};

// The stack sized in advance, width × height × 3 records (and a few spare).
struct Stack {
    Stack(int w, int h) : records(new Record[std::size_t(w) * h * 3 + 4]) {}
    std::unique_ptr<Record[]> records;
};

// enable may be null (all writable). map must be zero-filled. Without a
// stack of the image's size one is made for the search.
inline Result search(const std::uint8_t* layer, const std::uint8_t* enable, std::uint8_t* map, int w, int h, int sx,
                     int sy, CanvasRect& rect, Pushes pushes = Pushes::FourWay, Stack* given = nullptr) {
    rect = {sx, sy, sx, sy};
    std::unique_ptr<Stack> own;
    if (!given) own = std::make_unique<Stack>(w, h);
    Record* stack = given ? given->records.get() : own->records.get();
    std::size_t top = 0;
    Result result;
    const std::uint8_t seed = layer[std::size_t(sy) * w + sx];
    Record cur{std::uint16_t(sx), std::uint16_t(sy), 0};
    auto push = [&](int x, int y, int dir) {
        stack[top++] = Record{std::uint16_t(x), std::uint16_t(y), std::uint8_t(dir)};
        if (top > result.peakRecords) result.peakRecords = top;
    };
    for (;;) {
        const int x = cur.x, y = cur.y, dir = cur.dir;
        const std::size_t p = std::size_t(y) * w + x;
        if (layer[p] == seed && map[p] == 0 && (!enable || enable[p] != 0)) {
            map[p] = 1;
            if (dir == 1 && y < rect.top) rect.top = y;
            if (dir == 2 && y > rect.bottom) rect.bottom = y;
            if (dir == 3 && x < rect.left) rect.left = x;
            if (dir == 4 && x > rect.right) rect.right = x;
            if (pushes != Pushes::Horizontal) {
                if (y > 0 && dir != 2) push(x, y - 1, 1);
                if (y < h - 1 && dir != 1) push(x, y + 1, 2);
            }
            if (pushes != Pushes::Vertical) {
                if (x > 0 && dir != 4) push(x - 1, y, 3);
                if (x < w - 1 && dir != 3) push(x + 1, y, 4);
            }
        }
        if (top == 0) break;
        cur = stack[--top];
    }
    return result;
}

} // namespace kelo::reference
