#pragma once
// A bare view for the palette tests: a document with its history, counting
// what the history and the commands tell the view.
#include "kelo/editing/HistoryHost.h"
#include "kelo/editing/canvas/CanvasRect.h"
#include "kelo/editing/history/CBackup.h"
#include "kelo/document/palette/BuiltinPalettes.h"
#include "kelo/palette/PaletteHistoryKinds.h"
#include "kelo/palette/PaletteOperations.h"
#include "kelo/base/Reporter.h"

#include <memory>

namespace kelo::test {

struct PaletteTestHost : HistoryHost {
    CKelodrawDoc doc;
    RecordingReporter messages;
    Plane base;
    int paletteChanges = 0;
    int layerChanges = 0;

    CKelodrawDoc& document() override { return doc; }
    Reporter& reporter() override { return messages; }
    Plane& strokeBaseCopy() override { return base; }
    void commitRect(int, int, int, int) override {}
    void layersChanged() override {
        ++layerChanges;
        base = doc.edit().plane;
    }
    void paletteChanged() override { ++paletteChanges; }
    bool refusesUndo() override { return false; }
    CanvasRect lastStrokeRect() const override { return {}; }
};

// A document of `layers` layers of width × height with the editor's palette,
// its history and the palette commands bound to both.
struct PaletteFixture {
    PaletteTestHost host;
    HistoryKindTable kinds;
    std::unique_ptr<CBackup> history;
    std::unique_ptr<PaletteOperations> ops;

    explicit PaletteFixture(int width = 6, int height = 4, int layers = 1) {
        Palette p;
        builtinPalette(kPaletteKelo256, p);
        host.doc.initialise(width, height, p, 0);
        for (int i = 1; i < layers; ++i) host.doc.insertLayer(host.doc.layerCount, host.doc.CreateLayer());
        host.base = host.doc.edit().plane;
        registerPaletteHistoryKinds(kinds);
        history = std::make_unique<CBackup>(host, 10, kinds);
        ops = std::make_unique<PaletteOperations>(host.messages);
        ops->bind(&host.doc, history.get(), &host);
    }
    CKelodrawDoc& doc() { return host.doc; }
    Palette& palette() { return host.doc.palette; }
};

} // namespace kelo::test
