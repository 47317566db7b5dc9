#pragma once
// Per-channel arithmetic "RGB値毎に演算", shared by the palette window's
// command (on the selected entries) and the image effect (on the colour of
// every palette entry, whose result then goes through the nearest-colour
// lookup). One operation per channel: add, multiply or divide by an operand
// with two decimals in −255 … 255, as the dialogs show it.
//
// The result is the one a user works out by hand from the operand as typed:
// the operand counts in hundredths (rounded to the nearest, as the dialogs'
// two decimals), the arithmetic is exact, the result is truncated toward
// zero and clamped to 0 … 255. So 100 × 2.55 gives 255, 100 × 0.29 gives 29,
// 15 × 4.2 gives 63 and 1 ÷ 0.05 gives 20, where arithmetic on the binary
// value of the operand (2.55 is stored as 2.5499999…) lands one below.
// Division by an operand of 0.00, an operand that is not a number and an
// operator outside the three leave the channel as it is.
#include "kelo/document/palette/Palette.h"

#include <array>
#include <cstdint>

namespace kelo {

// The order of the operator list of both dialogs ("を足す", "を掛ける", "で割る")
// and the value stored for it (m_combo_r, m_combo_g, m_combo_b).
enum class ChannelOperator : int { Add = 0, Multiply = 1, Divide = 2 };

struct ChannelOperation {
    ChannelOperator op = ChannelOperator::Add;
    float operand = 0.0f;  // −255 … 255, two decimals
};

// Operations in the order red, green, blue.
using ChannelOperations = std::array<ChannelOperation, 3>;

// One channel value through one operation.
std::uint8_t applyChannelOperation(std::uint8_t c, const ChannelOperation& op);

// The red, green and blue of `e` each through its own operation; the
// reserved byte is kept.
PaletteEntry applyChannelOperations(const PaletteEntry& e, const ChannelOperations& ops);

} // namespace kelo
