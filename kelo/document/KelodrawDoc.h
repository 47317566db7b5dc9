#pragma once
// The image document: one 256-colour indexed image made of up to 128 layers
// that share one size, one palette and one transparent colour index.
#include "kelo/document/palette/Palette.h"
#include "kelo/document/palette/PaletteDocumentState.h"
#include "kelo/base/Allocation.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace kelo {

constexpr int kMaxImageSide = 4000;
constexpr int kMaxLayers = 128;
constexpr int kLayerNameBytes = 80;

// One layer. The name holds the stored bytes (CP932 text, NUL-terminated,
// at most 79 bytes); the rest of the 80 bytes is kept as it is.
struct LayerRecord {
    Plane plane;          // width × height indices, rows top to bottom
    Plane selectionMask;  // empty when this layer has no selection
    std::array<char, kLayerNameBytes> name{};
    std::uint8_t visible = 1;

    // The name as UTF-8 text (converted from CP932).
    std::string nameText() const;
    // Stores UTF-8 text as CP932, cut to fit 79 bytes.
    void setNameText(std::string_view utf8);
    // The stored bytes before the first NUL.
    std::string nameBytes() const;
};

// Timing and placement of one frame taken over from an animated source.
struct FrameListRecord {
    int left = 0, top = 0, width = 0, height = 0;  // source rectangle
    int layer = 0;
    int delayMs = 0;
    int offsetX = 0, offsetY = 0;
    bool colourKeyEnabled = false;
    std::uint8_t colourKey = 0;
};

class CKelodrawDoc {
public:
    CKelodrawDoc() = default;
    CKelodrawDoc(const CKelodrawDoc&) = delete;
    CKelodrawDoc& operator=(const CKelodrawDoc&) = delete;

    std::int32_t width = 0;
    std::int32_t height = 0;
    Palette palette{};
    std::uint8_t transparentIndex = 0;
    std::array<std::unique_ptr<LayerRecord>, kMaxLayers> layers;
    std::uint16_t layerCount = 0;
    std::uint16_t editLayer = 0;
    std::uint16_t nextLayerNumber = 0;
    bool contentValid = false;
    bool sixteenColour = false;
    bool colourKeyEnabled = false;
    std::uint8_t colourKey = 0;
    std::string suggestedName;
    std::vector<FrameListRecord> frameList;
    PaletteDocumentState paletteState;

    std::string path;       // file the document was read from or saved to
    bool modified = false;

    std::size_t planeSize() const { return std::size_t(width) * std::size_t(height); }
    LayerRecord& layer(int index) { return *layers[index]; }
    const LayerRecord& layer(int index) const { return *layers[index]; }
    LayerRecord& edit() { return *layers[editLayer]; }

    // A new layer, not yet in the table: plane of width × height zeros, named
    // "noname%03d" with the next layer number (then incremented), visible.
    // Memory through the allocation routine ("CreateLayer()"); null on failure.
    std::unique_ptr<LayerRecord> CreateLayer();

    // Combination of every layer (visibleOnly false) or of the visible ones:
    // starts from the transparent index, bottom layer first, each layer's
    // non-transparent pixels on top. False (after the message) on allocation failure.
    bool LayerAllToOne(Plane& out, bool visibleOnly) const;

    // Copies the non-transparent pixels of `source` onto `target`.
    void combineOnto(Plane& target, const Plane& source) const;

    // Makes a fresh single-layer document of the given size; the layer is filled
    // with `fill`. False on allocation failure.
    bool initialise(int width, int height, const Palette& palette, std::uint8_t fill);
    // The same with a plane already made (width × height bytes), which the
    // one layer takes over as it is. Never fails.
    void initialise(int width, int height, const Palette& palette, Plane&& plane);

    // Pure layer-table operations (the commands with their refusals and history
    // entries are in kelo/editing/LayerCommands.h).
    void insertLayer(int index, std::unique_ptr<LayerRecord> layer);
    std::unique_ptr<LayerRecord> removeLayer(int index);
    void swapLayers(int a, int b);

private:
    // Names a new layer "noname%03d" with the next layer number (then incremented).
    void nameNewLayer(LayerRecord& layer);
};

} // namespace kelo
