#include "kelo/palette/PaletteClipboard.h"

#include "kelo/base/PrivateClipboard.h"

namespace kelo {
namespace {
constexpr std::size_t kHeaderBytes = 12;
} // namespace

std::string makePaletteRecord(const Palette& palette, const PaletteWalk& walk) {
    std::string block = startRecord(kPaletteRecordName, kPaletteRecordNameBytes);
    block.resize(std::size_t(3 * walk.n + 16), '\0');
    block[10] = char(walk.n);
    block[11] = char(walk.d < 0 ? -1 : 1);
    for (int i = 0; i <= walk.n; ++i) {
        const PaletteEntry& e = palette[walk.at(i)];
        block[kHeaderBytes + 3 * std::size_t(i)] = char(e.red);
        block[kHeaderBytes + 3 * std::size_t(i) + 1] = char(e.green);
        block[kHeaderBytes + 3 * std::size_t(i) + 2] = char(e.blue);
    }
    return block;
}

bool isPaletteRecord(std::string_view block) {
    return hasRecordName(block, kPaletteRecordName, kPaletteRecordNameBytes, kPaletteRecordNameBytes);
}

std::optional<PaletteRecord> readPaletteRecord(std::string_view block) {
    if (!isPaletteRecord(block) || block.size() < kHeaderBytes) return std::nullopt;
    const int n = static_cast<unsigned char>(block[10]);
    const auto step = static_cast<signed char>(block[11]);
    if (step != 1 && step != -1) return std::nullopt;
    if (block.size() < kHeaderBytes + 3 * std::size_t(n + 1)) return std::nullopt;
    PaletteRecord record;
    record.step = step;
    record.colours.resize(std::size_t(n) + 1);
    for (int i = 0; i <= n; ++i) {
        const auto* c = reinterpret_cast<const unsigned char*>(block.data() + kHeaderBytes + 3 * std::size_t(i));
        record.colours[std::size_t(i)] = rgb(c[0], c[1], c[2]);
    }
    return record;
}

} // namespace kelo
