#pragma once
// The floating selections that hold pixels of an image besides its layers.
// Commands that remap or count palette indices in every pixel (change of
// position, block position moves, removal of unused colours) also visit these
// planes, but only where their mask is set. The canvas view implements it
// beside HistoryHost; the palette commands find it there.
#include <cstddef>
#include <cstdint>
#include <functional>

namespace kelo {

class PaletteFloatingPixels {
public:
    virtual ~PaletteFloatingPixels() = default;
    // Calls `visit` once per floating selection: its pixel plane, its mask
    // (non-zero = the pixel belongs to the selection) and their common size.
    using Visitor = std::function<void(std::uint8_t* pixels, const std::uint8_t* mask, std::size_t count)>;
    virtual void forEachFloatingSelection(const Visitor& visit) = 0;
    // The floating pixels were changed through forEachFloatingSelection.
    virtual void floatingPixelsChanged() {}
};

} // namespace kelo
