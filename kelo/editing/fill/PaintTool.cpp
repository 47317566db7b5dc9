#include "kelo/editing/fill/PaintTool.h"

#include "kelo/editing/fill/PenPaint.h"

namespace kelo {

void PaintTool::buttonDown(CKelodrawView& view, int x, int y, bool right, unsigned) {
    if (right) return;
    CKelodrawDoc& doc = view.document();
    view.ensureTables();
    if (view.nearest().palette() != doc.palette) view.nearest().setPalette(doc.palette);

    PenPaintInput in = penPaintSettings(view.state());
    in.doc = &doc;
    in.base = &view.strokeBaseCopy();
    in.enable = &view.drawEnableMask();
    in.opacity = view.opacityTable().data();
    in.drawTable = view.drawTable();
    in.nearest = &view.nearest();
    in.selectionBounds = view.selectionBounds();
    in.reporter = &view.reporter();
    std::vector<const CKelodrawDoc*> open;
    if (openImages) open = openImages();
    else open.push_back(&doc);
    in.openImages = open;

    CanvasRect rect = view.changeRect();
    switch (PenPaint(in, x, y, rect)) {
    case PenPaintResult::Outside: break;
    case PenPaintResult::Failed: view.changeRect() = {}; break;  // nothing to record
    case PenPaintResult::Painted:
        view.changeRect() = rect;
        view.repaint(rect.left, rect.top, rect.width(), rect.height());
        break;
    }
}

PaintTool& sharedPaintTool() {
    static PaintTool tool;
    return tool;
}

} // namespace kelo
