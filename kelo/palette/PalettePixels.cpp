#include "kelo/palette/PalettePixels.h"

#include "kelo/editing/HistoryHost.h"

namespace kelo {

PaletteFloatingPixels* floatingPixelsOf(HistoryHost* host) { return dynamic_cast<PaletteFloatingPixels*>(host); }

void remapImagePixels(CKelodrawDoc& doc, PaletteFloatingPixels* floating, const IndexMap& map) {
    for (int l = 0; l < doc.layerCount; ++l) {
        if (!doc.layers[l]) continue;
        for (std::uint8_t& p : doc.layers[l]->plane) p = map[p];
    }
    if (floating) {
        floating->forEachFloatingSelection([&](std::uint8_t* pixels, const std::uint8_t* mask, std::size_t count) {
            for (std::size_t i = 0; i < count; ++i)
                if (mask[i]) pixels[i] = map[pixels[i]];
        });
        floating->floatingPixelsChanged();
    }
    doc.transparentIndex = map[doc.transparentIndex];
    doc.colourKey = map[doc.colourKey];
}

std::array<std::uint8_t, 256> usedIndices(const CKelodrawDoc& doc, PaletteFloatingPixels* floating) {
    std::array<std::uint8_t, 256> used{};
    for (int l = 0; l < doc.layerCount; ++l) {
        if (!doc.layers[l]) continue;
        for (std::uint8_t p : doc.layers[l]->plane) used[p] = 1;
    }
    if (floating)
        floating->forEachFloatingSelection([&](std::uint8_t* pixels, const std::uint8_t* mask, std::size_t count) {
            for (std::size_t i = 0; i < count; ++i)
                if (mask[i]) used[pixels[i]] = 1;
        });
    return used;
}

std::array<std::uint8_t, 256> editLayerIndices(const CKelodrawDoc& doc) {
    std::array<std::uint8_t, 256> used{};
    if (doc.layerCount == 0 || !doc.layers[doc.editLayer]) return used;
    for (std::uint8_t p : doc.layers[doc.editLayer]->plane) used[p] = 1;
    return used;
}

} // namespace kelo
