#include "kelo/shell/position/PositionScale.h"

#include "kelo/editing/canvas/KelodrawView.h"

#include <algorithm>

namespace kelo {
namespace {

int floorDiv(int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

} // namespace

int PositionScale::factor() const { return kZoomTable[std::size_t(std::clamp(index, 0, 10))]; }

bool PositionScale::stepUp() {
    if (reduction) {
        reduction = --index > 0;
        return true;
    }
    if (index >= 10) return false;
    ++index;
    return true;
}

bool PositionScale::stepDown() {
    if (!reduction) {
        if (index > 0) {
            --index;
        } else {
            index = 1;
            reduction = true;
        }
        return true;
    }
    if (index >= 10) return false;
    ++index;
    return true;
}

int PositionScale::level() const { return reduction ? 10 - index : 10 + index; }

PositionScale PositionScale::fromLevel(int level) {
    level = std::clamp(level, 0, kLevels - 1);
    return level < 10 ? PositionScale{10 - level, true} : PositionScale{level - 10, false};
}

PositionScale PositionScale::normalised() const {
    const int i = std::clamp(index, 0, 10);
    return {i, reduction && i > 0};
}

int PositionScale::imageAt(int p, int origin) const {
    return reduction ? origin + p * factor() : origin + floorDiv(p, factor());
}

int PositionScale::pictureAt(int image, int origin) const {
    return reduction ? floorDiv(image - origin, factor()) : (image - origin) * factor();
}

int PositionScale::alignOrigin(int origin) const {
    return reduction ? floorDiv(origin, factor()) * factor() : origin;
}

int PositionScale::pictureSize(int n) const {
    return reduction ? (n + factor() - 1) / factor() : n * factor();
}

PositionScale fittingScale(int width, int height, int clientW, int clientH) {
    for (int i = 10; i > 0; --i)
        if (width * kZoomTable[std::size_t(i)] <= clientW && height * kZoomTable[std::size_t(i)] <= clientH)
            return {i, false};
    return {0, false};
}

PositionScale scaleOf(const PositionViewState& state) {
    // The index decides; the stored factor only repeats it.
    return PositionScale{state.zoomSub, state.reduction != 0}.normalised();
}

PositionViewState viewStateOf(const PositionScale& scale, int originX, int originY) {
    return {scale.factor(), scale.index, scale.reduction ? 1 : 0, originX, originY};
}

} // namespace kelo
