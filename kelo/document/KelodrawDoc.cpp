#include "kelo/document/KelodrawDoc.h"

#include "kelo/base/TextCodec.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace kelo {

std::string LayerRecord::nameBytes() const {
    const auto end = std::find(name.begin(), name.end(), '\0');
    return std::string(name.begin(), end);
}

std::string LayerRecord::nameText() const { return cp932ToUtf8(nameBytes()); }

void LayerRecord::setNameText(std::string_view utf8) {
    const std::string bytes = utf8ToCp932(utf8, kLayerNameBytes - 1);
    std::fill(name.begin(), name.end(), '\0');
    std::memcpy(name.data(), bytes.data(), bytes.size());
}

std::unique_ptr<LayerRecord> CKelodrawDoc::CreateLayer() {
    auto layer = std::make_unique<LayerRecord>();
    if (!allocate(layer->plane, planeSize(), "CreateLayer()", true)) return nullptr;
    nameNewLayer(*layer);
    return layer;
}

void CKelodrawDoc::nameNewLayer(LayerRecord& layer) {
    std::snprintf(layer.name.data(), layer.name.size(), "noname%03d", int(nextLayerNumber));
    ++nextLayerNumber;
    layer.visible = 1;
}

void CKelodrawDoc::combineOnto(Plane& target, const Plane& source) const {
    const std::uint8_t t = transparentIndex;
    const std::size_t n = std::min(target.size(), source.size());
    std::uint8_t* dst = target.data();
    const std::uint8_t* src = source.data();
    for (std::size_t i = 0; i < n; ++i)
        if (src[i] != t) dst[i] = src[i];
}

bool CKelodrawDoc::LayerAllToOne(Plane& out, bool visibleOnly) const {
    if (!allocate(out, planeSize(), "LayerAllToOne", false)) return false;
    std::fill(out.begin(), out.end(), transparentIndex);
    for (int i = layerCount - 1; i >= 0; --i) {
        const LayerRecord& l = *layers[i];
        if (visibleOnly && !l.visible) continue;
        combineOnto(out, l.plane);
    }
    return true;
}

bool CKelodrawDoc::initialise(int w, int h, const Palette& pal, std::uint8_t fill) {
    Plane plane;
    if (!allocate(plane, std::size_t(w) * std::size_t(h), "CreateLayer()", false)) return false;
    std::fill(plane.begin(), plane.end(), fill);
    initialise(w, h, pal, std::move(plane));
    return true;
}

void CKelodrawDoc::initialise(int w, int h, const Palette& pal, Plane&& plane) {
    for (auto& l : layers) l.reset();
    width = w;
    height = h;
    palette = pal;
    transparentIndex = 0;
    layerCount = 0;
    editLayer = 0;
    nextLayerNumber = 0;
    auto layer = std::make_unique<LayerRecord>();
    layer->plane = std::move(plane);
    nameNewLayer(*layer);
    layers[0] = std::move(layer);
    layerCount = 1;
    contentValid = true;
}

void CKelodrawDoc::insertLayer(int index, std::unique_ptr<LayerRecord> layer) {
    for (int i = layerCount; i > index; --i) layers[i] = std::move(layers[i - 1]);
    layers[index] = std::move(layer);
    ++layerCount;
}

std::unique_ptr<LayerRecord> CKelodrawDoc::removeLayer(int index) {
    auto removed = std::move(layers[index]);
    for (int i = index; i + 1 < layerCount; ++i) layers[i] = std::move(layers[i + 1]);
    layers[layerCount - 1].reset();
    --layerCount;
    return removed;
}

void CKelodrawDoc::swapLayers(int a, int b) { std::swap(layers[a], layers[b]); }

} // namespace kelo
