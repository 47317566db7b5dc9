#pragma once
// A bare view for the history tests: a document, a reporter, a stroke base
// copy that follows the edit layer, and counters of what the history asked.
#include "kelo/editing/HistoryHost.h"
#include "kelo/editing/canvas/CanvasRect.h"
#include "kelo/editing/history/CBackup.h"
#include "kelo/base/Reporter.h"

#include <cstring>
#include <string>

namespace kelo::test {

class BareView : public HistoryHost {
public:
    CKelodrawDoc doc;
    RecordingReporter messages;
    Plane base;
    CanvasRect stroke;
    const char* refusal = nullptr;  // non-null: undo and redo are refused with this text
    int paletteChanges = 0;
    int layerChanges = 0;

    explicit BareView(int width = 16, int height = 8, std::uint8_t fill = 0) {
        Palette p{};
        for (int i = 0; i < 256; ++i) p[i] = rgb(std::uint8_t(i), std::uint8_t(255 - i), std::uint8_t(i / 2));
        doc.initialise(width, height, p, fill);
        base = doc.edit().plane;
        setAllocationReporter(&messages);
    }
    ~BareView() override {
        if (allocationReporter() == &messages) setAllocationReporter(nullptr);
    }

    CKelodrawDoc& document() override { return doc; }
    Reporter& reporter() override { return messages; }
    Plane& strokeBaseCopy() override { return base; }
    void commitRect(int left, int top, int width, int height) override {
        for (int y = top; y < top + height; ++y)
            std::memcpy(&base[std::size_t(y) * doc.width + left], &doc.edit().plane[std::size_t(y) * doc.width + left],
                        std::size_t(width));
    }
    void layersChanged() override {
        ++layerChanges;
        base = doc.edit().plane;
    }
    void paletteChanged() override { ++paletteChanges; }
    bool refusesUndo() override {
        if (!refusal) return false;
        messages.message(refusal, "KELO", MessageIcon::Warning);
        return true;
    }
    CanvasRect lastStrokeRect() const override { return stroke; }

    // A finished stroke as the canvas makes it: the pixels change in the edit
    // layer, the stroke is recorded from the base copy, then committed.
    bool drawRect(CBackup& history, int left, int top, int width, int height, std::uint8_t value) {
        for (int y = top; y < top + height; ++y)
            for (int x = left; x < left + width; ++x) doc.edit().plane[std::size_t(y) * doc.width + x] = value;
        stroke = CanvasRect::fromSize(left, top, width, height);
        const bool ok = history.record(25);
        commitRect(left, top, width, height);
        return ok;
    }
};

// Every field a saved image keeps, plus the edit layer and the selection
// masks, as one byte string: equal strings mean equal documents.
inline std::string serialise(const CKelodrawDoc& doc) {
    std::string s;
    auto put = [&](const void* p, std::size_t n) { s.append(static_cast<const char*>(p), n); };
    put(&doc.width, sizeof doc.width);
    put(&doc.height, sizeof doc.height);
    put(doc.palette.data(), sizeof doc.palette);
    put(&doc.transparentIndex, 1);
    put(&doc.layerCount, sizeof doc.layerCount);
    put(&doc.editLayer, sizeof doc.editLayer);
    for (int i = 0; i < doc.layerCount; ++i) {
        const LayerRecord& l = doc.layer(i);
        put(l.name.data(), l.name.size());
        put(&l.visible, 1);
        const std::size_t n = l.plane.size(), m = l.selectionMask.size();
        put(&n, sizeof n);
        put(l.plane.data(), n);
        put(&m, sizeof m);
        put(l.selectionMask.data(), m);
    }
    for (int i = doc.layerCount; i < kMaxLayers; ++i) s += doc.layers[i] ? 'X' : '-';
    return s;
}

} // namespace kelo::test
