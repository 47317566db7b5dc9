#include "kelo/editing/history/LayerRecords.h"

#include "kelo/editing/HistoryHost.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

namespace kelo {
namespace {

constexpr int kPropertyBytes = kLayerNameBytes + 2;  // name, visible, transparent index

void writeLayer(RecordWriter& out, const LayerRecord& layer) {
    out.bytes(layer.name.data(), layer.name.size());
    out.u8(layer.visible);
    out.u32(std::uint32_t(layer.selectionMask.size()));
    out.plane(layer.plane);
    if (!layer.selectionMask.empty()) out.plane(layer.selectionMask);
}

std::unique_ptr<LayerRecord> readLayer(RecordReader& in, std::size_t planeSize) {
    auto layer = std::make_unique<LayerRecord>();
    if (!in.bytes(layer->name.data(), layer->name.size())) return nullptr;
    layer->name.back() = '\0';
    layer->visible = in.u8() ? 1 : 0;
    const std::uint32_t maskSize = in.u32();
    if (!in.ok() || !in.plane(layer->plane, planeSize)) return nullptr;
    if (maskSize && !in.plane(layer->selectionMask, maskSize)) return nullptr;
    return layer;
}

// The layers [index, index + m) of the document, with the header that puts
// them back at `index` (taking out `takeOut` layers there).
void writeSpan(RecordWriter& out, const CKelodrawDoc& doc, int takeOut, int index, int edit, int m) {
    out.u8(unsigned(takeOut));
    out.u8(unsigned(index));
    out.u8(unsigned(edit));
    if (m == 0) return;
    out.u8(unsigned(m));
    out.i32(doc.width);
    out.i32(doc.height);
    for (int k = 0; k < m; ++k) writeLayer(out, doc.layer(index + k));
}

} // namespace

// --- layer span (66, 67, 70, 72, 83) ------------------------------------------

CaptureResult LayerSpanRecord::capture(HistoryScope& s, RecordWriter& out) {
    const CKelodrawDoc& doc = s.doc;
    const int edit = doc.editLayer;
    switch (s.kind) {
    case 66:
    case 83:
        writeSpan(out, doc, 1, std::clamp(s.argument1, 0, int(doc.layerCount)), edit, 0);
        break;
    case 67:
        if (edit >= doc.layerCount) return CaptureResult::NoRecord;
        writeSpan(out, doc, 0, edit, edit, 1);
        break;
    case 70:
        if (edit + 1 >= doc.layerCount) return CaptureResult::NoRecord;
        writeSpan(out, doc, 1, edit, edit, 2);
        break;
    default:  // 72: the whole image
        writeSpan(out, doc, doc.layerCount, 0, edit, doc.layerCount);
        break;
    }
    return out.ok() ? CaptureResult::Ok : CaptureResult::Failed;
}

bool LayerSpanRecord::exchange(HistoryScope& s, RecordReader& in, RecordWriter& out) {
    CKelodrawDoc& doc = s.doc;
    const int takeOut = int(in.u8()), index = int(in.u8()), edit = int(in.u8());
    if (!in.ok()) return false;
    int n = 0;
    std::int32_t width = doc.width, height = doc.height;
    if (!in.atEnd()) {
        n = int(in.u8());
        width = in.i32();
        height = in.i32();
        if (!in.ok() || n == 0) return false;
    }
    const int count = doc.layerCount;
    const int newCount = count - takeOut + n;
    const bool wholeImage = index == 0 && takeOut == count && n > 0;
    if (index + takeOut > count || newCount < 1 || newCount > kMaxLayers || edit >= newCount) return false;
    if (width <= 0 || height <= 0) return false;
    if (!wholeImage && (width != doc.width || height != doc.height)) return false;

    // The state being replaced goes into the new record first.
    writeSpan(out, doc, n, index, doc.editLayer, takeOut);
    if (!out.ok()) return false;

    // Every stored layer is decoded before the document changes.
    const std::size_t planeSize = std::size_t(width) * std::size_t(height);
    std::vector<std::unique_ptr<LayerRecord>> restored;
    restored.reserve(std::size_t(n));
    for (int k = 0; k < n; ++k) {
        auto layer = readLayer(in, planeSize);
        if (!layer) return false;
        restored.push_back(std::move(layer));
    }
    if (!in.atEnd()) return false;

    for (int k = 0; k < takeOut; ++k) doc.removeLayer(index);
    for (int k = 0; k < n; ++k) doc.insertLayer(index + k, std::move(restored[std::size_t(k)]));
    if (wholeImage) {
        doc.width = width;
        doc.height = height;
    }
    doc.editLayer = static_cast<std::uint16_t>(edit);
    s.host.layersChanged();
    return true;
}

// --- swap (68, 69) -------------------------------------------------------------

CaptureResult LayerSwapRecord::capture(HistoryScope& s, RecordWriter& out) {
    // Recorded after the swap: the edit layer is the moved layer at its new place.
    out.u8(s.kind == 68 ? 0 : 1);
    out.u8(s.doc.editLayer);
    return out.ok() ? CaptureResult::Ok : CaptureResult::Failed;
}

bool LayerSwapRecord::exchange(HistoryScope& s, RecordReader& in, RecordWriter& out) {
    CKelodrawDoc& doc = s.doc;
    const unsigned withBelow = in.u8();
    const int moved = int(in.u8());
    if (!in.ok() || !in.atEnd() || withBelow > 1 || moved >= doc.layerCount) return false;
    // The layer went up (0) or down (1); it goes back the other way and stays the edit layer.
    const int target = moved + (withBelow ? -1 : 1);
    if (target < 0 || target >= doc.layerCount) return false;
    out.u8(withBelow ? 0 : 1);
    out.u8(unsigned(target));
    if (!out.ok()) return false;
    doc.swapLayers(moved, target);
    doc.editLayer = static_cast<std::uint16_t>(target);
    s.host.layersChanged();
    return true;
}

// --- properties (71) -----------------------------------------------------------

namespace {
void writeProperties(RecordWriter& out, const CKelodrawDoc& doc, int index) {
    std::uint8_t block[kPropertyBytes];
    const LayerRecord& layer = doc.layer(index);
    std::memcpy(block, layer.name.data(), kLayerNameBytes);
    block[kLayerNameBytes] = layer.visible;
    block[kLayerNameBytes + 1] = doc.transparentIndex;
    out.u8(unsigned(index));
    out.plane(block, sizeof block);
}
} // namespace

CaptureResult LayerPropertyRecord::capture(HistoryScope& s, RecordWriter& out) {
    if (s.doc.editLayer >= s.doc.layerCount) return CaptureResult::NoRecord;
    writeProperties(out, s.doc, s.doc.editLayer);
    return out.ok() ? CaptureResult::Ok : CaptureResult::Failed;
}

bool LayerPropertyRecord::exchange(HistoryScope& s, RecordReader& in, RecordWriter& out) {
    CKelodrawDoc& doc = s.doc;
    const int index = int(in.u8());
    std::uint8_t block[kPropertyBytes];
    if (!in.ok() || !in.plane(block, sizeof block) || !in.atEnd() || index >= doc.layerCount) return false;
    writeProperties(out, doc, index);
    if (!out.ok()) return false;
    LayerRecord& layer = doc.layer(index);
    std::memcpy(layer.name.data(), block, kLayerNameBytes);
    layer.name.back() = '\0';
    layer.visible = block[kLayerNameBytes] ? 1 : 0;
    doc.transparentIndex = block[kLayerNameBytes + 1];
    doc.editLayer = static_cast<std::uint16_t>(index);  // the layer whose properties these are
    s.host.layersChanged();
    return true;
}

// --- move (84) -----------------------------------------------------------------

CaptureResult LayerMoveRecord::capture(HistoryScope& s, RecordWriter& out) {
    // Before the move: the edit layer's position, and where it is going
    // (record's first argument).
    out.u8(s.doc.editLayer);
    out.u8(unsigned(std::clamp(s.argument1, 0, std::max(0, s.doc.layerCount - 1))));
    return out.ok() ? CaptureResult::Ok : CaptureResult::Failed;
}

bool LayerMoveRecord::exchange(HistoryScope& s, RecordReader& in, RecordWriter& out) {
    CKelodrawDoc& doc = s.doc;
    const int former = int(in.u8());
    const int current = int(in.u8());
    if (!in.ok() || !in.atEnd() || former >= doc.layerCount || current >= doc.layerCount) return false;
    out.u8(unsigned(current));
    out.u8(unsigned(former));
    if (!out.ok()) return false;
    auto layer = doc.removeLayer(current);
    doc.insertLayer(former, std::move(layer));
    doc.editLayer = static_cast<std::uint16_t>(former);
    s.host.layersChanged();
    return true;
}

} // namespace kelo
