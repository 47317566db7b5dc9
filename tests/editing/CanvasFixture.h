#pragma once
// A small image with a grey-ramp palette, a drawing state and a canvas view for
// engine tests; pictures are compared as ASCII art ('.' = 0, '#' = 1, digits
// and letters for other indices).
#include "kelo/editing/DrawingState.h"
#include "kelo/editing/UndoRecorder.h"
#include "kelo/editing/canvas/KelodrawView.h"
#include "kelo/base/Reporter.h"

#include <memory>
#include <string>
#include <vector>

namespace kelo::test {

struct KindRecorder : UndoRecorder {
    std::vector<int> kinds;
    std::vector<CanvasRect> rects;
    CKelodrawView* view = nullptr;
    Plane baseAtRecord;
    bool record(int kind, int, int) override {
        kinds.push_back(kind);
        if (view) {
            rects.push_back(view->lastStrokeRect());
            baseAtRecord = view->strokeBaseCopy();
        }
        return true;
    }
};

inline Palette greyRamp() {
    Palette p{};
    for (int i = 0; i < 256; ++i) p[i] = rgb(std::uint8_t(i), std::uint8_t(i), std::uint8_t(i));
    return p;
}

struct Canvas {
    Options options;
    DrawingState state{options};
    RecordingReporter reporter;
    CKelodrawDoc doc;
    KindRecorder recorder;
    std::unique_ptr<CKelodrawView> view;

    explicit Canvas(int w = 12, int h = 8, int layers = 1, Palette palette = greyRamp()) {
        doc.initialise(w, h, palette, 0);
        for (int i = 1; i < layers; ++i) doc.insertLayer(doc.layerCount, doc.CreateLayer());
        state.col1 = 1;
        state.fillSprayTable(1);
        view = std::make_unique<CKelodrawView>(doc, state, reporter);
        recorder.view = view.get();
        view->setUndoRecorder(&recorder);
        view->setClientSize(w, h);
        view->initialise();
    }
    void pen(int width, int form = 1) {
        options.pen_width = std::uint8_t(width);
        options.pen_form = std::uint8_t(form);
        state.SetPenData();
    }
    // A drag of `tool` from (x0, y0) to (x1, y1): press, one move, release.
    void drag(int tool, int x0, int y0, int x1, int y1) {
        state.tool = tool;
        view->leftButtonDown(x0, y0, kModLeftButton);
        view->mouseMove(x1, y1, kModLeftButton);
        view->leftButtonUp(x1, y1, 0);
    }
    std::string picture() const {
        const Plane& p = doc.layer(doc.editLayer).plane;
        std::string s;
        for (int y = 0; y < doc.height; ++y) {
            for (int x = 0; x < doc.width; ++x) {
                const int v = p[std::size_t(y) * doc.width + x];
                s += v == 0 ? '.' : v == 1 ? '#' : char(v < 10 ? '0' + v : 'a' + v - 10);
            }
            s += '\n';
        }
        return s;
    }
    std::vector<std::pair<int, int>> setPixels() const {
        std::vector<std::pair<int, int>> out;
        const Plane& p = doc.layer(doc.editLayer).plane;
        for (int y = 0; y < doc.height; ++y)
            for (int x = 0; x < doc.width; ++x)
                if (p[std::size_t(y) * doc.width + x]) out.emplace_back(x, y);
        return out;
    }
};

// Joins lines into one picture string.
inline std::string art(std::initializer_list<const char*> rows) {
    std::string s;
    for (const char* r : rows) (s += r) += '\n';
    return s;
}

} // namespace kelo::test
