#pragma once
// A canvas for selection tests: the view's selection, a picture laid into the
// edit layer, a rectangle selected with the mouse, the history switched on.
#include "CanvasFixture.h"

#include "kelo/editing/history/CBackup.h"
#include "kelo/editing/selection/ViewSelection.h"

#include <functional>

namespace kelo::test {

struct SelectionCanvas : Canvas {
    SelectionCanvas(int w, int h, int layers, Palette palette = greyRamp()) : Canvas(w, h, layers, palette) {}
    ViewSelection& sel() { return view->selection(); }
    void useHistory() { view->setUndoRecorder(&view->history()); }
    void fill(std::function<std::uint8_t(int, int)> f) {
        for (int y = 0; y < doc.height; ++y)
            for (int x = 0; x < doc.width; ++x) doc.edit().plane[std::size_t(y) * doc.width + x] = f(x, y);
        view->layersChanged();
    }
    void box(int x0, int y0, int x1, int y1) {
        state.tool = ID_SELECT_BOX;
        view->leftButtonDown(x0, y0, kModLeftButton);
        view->mouseMove(x1, y1, kModLeftButton);
        view->leftButtonUp(x1, y1, 0);
    }
    std::uint8_t at(int x, int y) const { return doc.layer(doc.editLayer).plane[std::size_t(y) * doc.width + x]; }
};

} // namespace kelo::test
