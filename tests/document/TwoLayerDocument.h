#pragma once
// The document the save tests flatten: two layers of width × height; the top
// layer draws colour 20 at (0, 0) and colour 5 at (1, 0), everything else
// shows the bottom layer's colour 3. Palette entries 0–15 are set, the rest
// black. Path "/work/old.kel", modified.
#include "kelo/document/KelodrawDoc.h"

#include <memory>

namespace kelo::testing {

inline std::unique_ptr<CKelodrawDoc> twoLayerDocument(int width, int height) {
    auto doc = std::make_unique<CKelodrawDoc>();
    Palette palette{};
    for (int i = 0; i < 16; ++i) palette[i] = rgb(std::uint8_t(i * 16), 0, std::uint8_t(255 - i));
    doc->initialise(width, height, palette, 3);
    auto top = doc->CreateLayer();
    top->plane[0] = 20;
    top->plane[1] = 5;
    doc->insertLayer(0, std::move(top));
    doc->path = "/work/old.kel";
    doc->modified = true;
    return doc;
}

} // namespace kelo::testing
