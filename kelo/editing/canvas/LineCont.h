#pragma once
// CLineCont: the continuous line of the line tool (enable_line_cont). A chain
// of fixed segments plus a rubber segment that follows the pointer. The chain
// keeps its own copy of the edit layer from the moment it started; the base
// copy of the view stays as it was, so that the finished chain is recorded as
// one stroke. It is the view's open work while a chain is open: choosing
// another tool or layer finishes it as a double click would.
#include "kelo/editing/canvas/CanvasRect.h"
#include "kelo/editing/canvas/OpenWork.h"
#include "kelo/base/Allocation.h"

#include <array>
#include <vector>

namespace kelo {

class CKelodrawView;

class CLineCont final : public OpenWork {
public:
    explicit CLineCont(CKelodrawView& view) : view_(view) {}

    bool open() const { return open_; }
    bool workOpen() const override { return open_; }
    void finishWork() override { finish(); }
    // Left press: starts the chain or fixes the rubber segment at (x, y).
    void press(int x, int y);
    // The rubber segment from the last fixed point to (x, y).
    void move(int x, int y);
    // Right press: removes the last fixed segment, or ends the chain when none is left.
    void removeLast(int x, int y);
    // Left double click: records and commits the fixed segments (the rubber
    // segment is dropped); a chain without a fixed segment records nothing.
    void finish();
    // Number of fixed segments.
    int segments() const { return int(points_.size()) - 1; }

private:
    void redrawFixed();
    void drawRubber(int x, int y);
    void end();

    CKelodrawView& view_;
    bool open_ = false;
    Plane buffer_;
    std::vector<std::array<int, 2>> points_;  // fixed points; the first is the start
    std::vector<CanvasRect> segmentRects_;    // area of each fixed segment
    CanvasRect chainRect_;
    CanvasRect rubberRect_;
};

} // namespace kelo
