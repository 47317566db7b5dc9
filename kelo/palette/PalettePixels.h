#pragma once
// Pixel-wide work of the palette commands: remapping every pixel of every
// layer (and of every floating selection under its mask) through an index
// map, and finding which indices the image uses.
#include "kelo/document/KelodrawDoc.h"
#include "kelo/palette/PaletteFloatingPixels.h"
#include "kelo/palette/PaletteRemap.h"

#include <array>
#include <cstdint>

namespace kelo {

class HistoryHost;

// The floating selections of the view behind `host`, when it keeps any.
PaletteFloatingPixels* floatingPixelsOf(HistoryHost* host);

// Every layer pixel p becomes map[p], and so does every floating-selection
// pixel under its mask. The document's transparent colour index and colour
// key follow the map, so the picture keeps its look.
void remapImagePixels(CKelodrawDoc& doc, PaletteFloatingPixels* floating, const IndexMap& map);

// 1 for each index that occurs in a pixel of any layer or, under its mask, of
// any floating selection.
std::array<std::uint8_t, 256> usedIndices(const CKelodrawDoc& doc, PaletteFloatingPixels* floating);

// 1 for each index that occurs in the edit layer.
std::array<std::uint8_t, 256> editLayerIndices(const CKelodrawDoc& doc);

} // namespace kelo
