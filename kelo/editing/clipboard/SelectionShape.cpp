#include "kelo/editing/clipboard/SelectionShape.h"

#include "kelo/base/PrivateClipboard.h"
#include "kelo/base/Reporter.h"

#include <new>

namespace kelo {

std::optional<std::string> makeShapeRecord(const Plane& enable) {
    try {
        std::string block = startRecord(kShapeRecordName, kShapeNameBytes);
        block.reserve(kShapeNameBytes + enable.size() + 1);
        block.append(reinterpret_cast<const char*>(enable.data()), enable.size());
        block.push_back('\0');
        return block;
    } catch (const std::bad_alloc&) {
        if (Reporter* r = allocationReporter()) r->message("void CSelectedShowArea::Copy", "out of memory", MessageIcon::Error);
        return std::nullopt;
    }
}

std::optional<Plane> shapeFromRecord(std::string_view block, int width, int height) {
    // Recognised as the name compared as text over a block longer than 5 bytes.
    if (!hasRecordName(block, kShapeRecordName, kShapeNameBytes, 6)) return std::nullopt;
    if (width <= 0 || height <= 0) return std::nullopt;
    const std::size_t cells = std::size_t(width) * std::size_t(height);
    if (block.size() != kShapeNameBytes + cells + 1) return std::nullopt;
    Plane enable;
    if (!allocate(enable, cells, "Paste", false)) return std::nullopt;
    for (std::size_t i = 0; i < cells; ++i) enable[i] = block[kShapeNameBytes + i] != 0 ? 1 : 0;
    return enable;
}

} // namespace kelo
