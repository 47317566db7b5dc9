#include "kelo/document/palette/ChannelArithmetic.h"

#include <cmath>

namespace kelo {

std::uint8_t applyChannelOperation(std::uint8_t c, const ChannelOperation& op) {
    if (std::isnan(op.operand)) return c;
    // Operands beyond ±10⁷ give the same byte as ±10⁷ (a saturated sum or
    // product, a quotient below 1), and keep the integers below small.
    const double x = std::fmin(std::fmax(double(op.operand), -1e7), 1e7);
    const long long k = std::llround(x * 100.0);  // the operand in hundredths
    const long long v = c;
    long long r = v;  // integer division truncates toward zero
    switch (op.op) {
    case ChannelOperator::Add: r = (v * 100 + k) / 100; break;
    case ChannelOperator::Multiply: r = v * k / 100; break;
    case ChannelOperator::Divide:
        if (k == 0) return c;
        r = v * 100 / k;
        break;
    default: return c;
    }
    return static_cast<std::uint8_t>(r < 0 ? 0 : (r > 255 ? 255 : r));
}

PaletteEntry applyChannelOperations(const PaletteEntry& e, const ChannelOperations& ops) {
    PaletteEntry out = e;
    out.red = applyChannelOperation(e.red, ops[0]);
    out.green = applyChannelOperation(e.green, ops[1]);
    out.blue = applyChannelOperation(e.blue, ops[2]);
    return out;
}

} // namespace kelo
