#pragma once
// "一括変更": changing the delay, the destination, the layer mode and the
// colour key of the selected or of all frames of a pattern at once, and
// "全ﾃﾞｨﾚｲ一括変更", one delay for every frame.
#include "kelo/animation/frames/AnmPattern.h"

namespace kelo {

class Reporter;

enum class BulkOperator : int {
    Assign = 0,    // "を代入"
    Add = 1,       // "を足す"
    Subtract = 2,  // "を引く"
    Multiply = 3,  // "を掛ける"
    Divide = 4,    // "で割る"
};

// The result of one operator on a value: computed in floating point and
// truncated toward zero; division by 0 leaves the value as it is. Results
// are held inside [minimum, maximum].
std::int32_t applyBulkOperator(std::int32_t value, BulkOperator op, double operand, std::int32_t minimum,
                               std::int32_t maximum);

struct BulkValue {
    bool enabled = false;
    double operand = 0;
    BulkOperator op = BulkOperator::Assign;
};

struct BulkChange {
    bool allFrames = false;  // "全ﾌﾚｰﾑ(&A)"; otherwise "選択ﾌﾚｰﾑ(&S)"
    BulkValue delay, destX, destY;
    bool setLayerMode = false;
    std::uint8_t layerMode = kFrameLayerSingle;
    bool setColourKey = false;
    bool colourKeyEnabled = false;
    std::uint8_t colourKey = 0;
};

// The delays an entry may set (the delay dialog's range as well).
inline constexpr std::int32_t kMinDelay = 1;
inline constexpr std::int32_t kMaxDelay = 10000;
// The destinations an entry may set, before the animation size rule moves
// frames back into 0 … 4000.
inline constexpr std::int32_t kMaxDestination = 1000000;

// Applies the change to the targeted frames, then recomputes the animation
// size (with its messages). Returns the number of frames changed.
int applyBulkChange(AnmPattern& pattern, const BulkChange& change, Reporter& reporter);

// Sets every frame's delay (clamped to kMinDelay … kMaxDelay).
void setAllDelays(AnmPattern& pattern, std::int32_t delay);

} // namespace kelo
