#include "kelo/animation/frames/BulkChange.h"

#include <algorithm>
#include <cmath>

namespace kelo {

std::int32_t applyBulkOperator(std::int32_t value, BulkOperator op, double operand, std::int32_t minimum,
                               std::int32_t maximum) {
    double result = value;
    switch (op) {
    case BulkOperator::Assign: result = operand; break;
    case BulkOperator::Add: result = value + operand; break;
    case BulkOperator::Subtract: result = value - operand; break;
    case BulkOperator::Multiply: result = value * operand; break;
    case BulkOperator::Divide:
        if (operand == 0) return value;
        result = value / operand;
        break;
    }
    if (std::isnan(result)) return value;
    result = std::trunc(result);
    return std::int32_t(std::clamp(result, double(minimum), double(maximum)));
}

int applyBulkChange(AnmPattern& pattern, const BulkChange& change, Reporter& reporter) {
    int changed = 0;
    for (AnmFrame& f : pattern.frames) {
        if (!change.allFrames && !f.selected) continue;
        if (change.delay.enabled)
            f.delay = applyBulkOperator(f.delay, change.delay.op, change.delay.operand, kMinDelay, kMaxDelay);
        if (change.destX.enabled)
            f.destX = applyBulkOperator(f.destX, change.destX.op, change.destX.operand, -kMaxDestination,
                                        kMaxDestination);
        if (change.destY.enabled)
            f.destY = applyBulkOperator(f.destY, change.destY.op, change.destY.operand, -kMaxDestination,
                                        kMaxDestination);
        if (change.setLayerMode) f.layerMode = change.layerMode;
        if (change.setColourKey) {
            f.colourKeyEnabled = change.colourKeyEnabled;
            f.colourKey = change.colourKey;
        }
        ++changed;
    }
    recomputeAnimationSize(pattern, reporter);
    return changed;
}

void setAllDelays(AnmPattern& pattern, std::int32_t delay) {
    delay = std::clamp(delay, kMinDelay, kMaxDelay);
    for (AnmFrame& f : pattern.frames) f.delay = delay;
}

} // namespace kelo
