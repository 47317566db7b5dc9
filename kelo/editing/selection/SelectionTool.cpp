// The mouse side of the view's selections: the selection tools 13–18, the
// text tool, the right-button drag of the drawing tools, the move with the
// mouse and the continuous drawing of tool 19.
#include "kelo/editing/selection/ViewSelection.h"

#include "kelo/base/Reporter.h"

#include <algorithm>

namespace kelo {
namespace {
bool isSelectionTool(int tool) { return tool >= ID_SELECT_BOX && tool <= ID_SELECT_COLOR; }
int floorDiv(int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }
} // namespace

void ViewSelection::buttonDown(CKelodrawView&, int x, int y, bool right, unsigned) {
    const int tool = view_.state().tool;
    if (right) {
        if (isDrawingTool(tool) && !building_) {
            // The right drag of a drawing tool (enable_rdrag_sel): a rectangle selection.
            rightDrag_ = true;
            building_ = true;
            buildTool_ = ID_SELECT_BOX;
            anchorX_ = x;
            anchorY_ = y;
            builder_.reset(x, y);
            rubber(ID_SELECT_BOX, x, y);
            return;
        }
        rightClick(x, y);
        return;
    }
    if (tool == kToolContinuousDraw) {
        if (contActive_) {
            contFollow(x, y);
            contStamp();
        }
        return;
    }
    const bool moves = (isSelectionTool(tool) || tool == ID_STRING) && !polygonOpen_ &&
                       view_.options().sel_set_type == 0 && area_.selects(x, y);
    if (moves) {
        startMove(x, y);
        return;
    }
    anchorX_ = prevX_ = x;
    anchorY_ = prevY_ = y;
    switch (tool) {
    case ID_STRING:
        textPending_ = true;  // the dialog opens at the release
        return;
    case ID_SELECT_BOX:
    case ID_SELECT_CIRCLE:
        building_ = true;
        buildTool_ = tool;
        builder_.reset(x, y);
        rubber(tool, x, y);
        return;
    case ID_SELECT_FREE:
    case ID_SELECT_COLOR: {
        building_ = true;
        buildTool_ = tool;
        builder_.reset(x, y);
        builder_.line(x, y, x, y, true, true, true);
        shown_ = builder_.bounds();
        return;
    }
    case ID_SELECT_LINE:
        if (!polygonOpen_) {
            builder_.polygonStart(x, y);
            setPolygonOpen(true);
            building_ = true;
            buildTool_ = tool;
        } else {
            builder_.polygonPlace(x, y);
        }
        shown_ = shown_.united(builder_.bounds());
        return;
    case ID_SELECT_GET:
        if (builder_.PaintGet(x, y)) {
            building_ = true;
            buildTool_ = tool;
            shown_ = builder_.bounds();
            repaint(shown_);
        } else {
            builder_.reset(0, 0);
        }
        return;
    default: return;
    }
}

void ViewSelection::rubber(int tool, int x, int y) {
    // The shape from the anchor to the pointer after the rectangle rules.
    int x0 = anchorX_, y0 = anchorY_, x1 = x, y1 = y;
    view_.rectangleRules(x0, y0, x1, y1);
    if (view_.options().sel_clip) {
        const int w = view_.imageWidth() - 1, h = view_.imageHeight() - 1;
        x0 = std::clamp(x0, 0, w);
        x1 = std::clamp(x1, 0, w);
        y0 = std::clamp(y0, 0, h);
        y1 = std::clamp(y1, 0, h);
    }
    const CanvasRect before = shown_;
    builder_.reset(x0, y0);
    if (tool == ID_SELECT_CIRCLE)
        builder_.ellipse(x0, y0, x1, y1);
    else
        builder_.rectangle(x0, y0, x1, y1);
    shown_ = builder_.bounds();
    view_.reporter().status(CKelodrawView::dragLineText(x0, y0, x1, y1));
    repaint(before.united(shown_));
}

void ViewSelection::mouseMove(CKelodrawView&, int x, int y, unsigned) {
    if (moving_) {
        moveStep(x, y);
        return;
    }
    if (contActive_) {
        contFollow(x, y);
        return;
    }
    if (!building_) return;
    switch (buildTool_) {
    case ID_SELECT_BOX:
    case ID_SELECT_CIRCLE: rubber(buildTool_, x, y); break;
    case ID_SELECT_FREE:
    case ID_SELECT_COLOR:
        builder_.line(prevX_, prevY_, x, y, false, true, true);
        shown_ = shown_.united(builder_.bounds());
        break;
    case ID_SELECT_LINE:
        builder_.polygonRubber(x, y, true);
        shown_ = shown_.united(builder_.bounds());
        break;
    default: break;
    }
    prevX_ = x;
    prevY_ = y;
}

void ViewSelection::hover(CKelodrawView& view, int x, int y, unsigned modifiers) {
    pointerOver_ = area_.selects(x, y);
    if (polygonOpen_) {
        builder_.polygonRubber(x, y, true);
        shown_ = shown_.united(builder_.bounds());
    } else if (contActive_) {
        contFollow(x, y);
    }
}

void ViewSelection::buttonUp(CKelodrawView&, int x, int y, bool right, unsigned) {
    if (right) {
        if (!rightDrag_) return;
        rightDrag_ = false;
        finishBuild(ID_SELECT_BOX, x, y);
        if (area_.exists()) {
            // The selection made by the right drag is drawn again and again from there.
            const CanvasRect& b = area_.bounds();
            beginContinuousDraw(std::array<int, 2>{x - b.left, y - b.top});
        }
        return;
    }
    if (moving_) {
        endMove();
        return;
    }
    if (textPending_) {
        textPending_ = false;
        textPress(anchorX_, anchorY_);
        return;
    }
    if (!building_) return;
    finishBuild(buildTool_, x, y);
}

void ViewSelection::finishBuild(int tool, int x, int y) {
    bool ok = true;
    switch (tool) {
    case ID_SELECT_LINE: return;  // the polygon goes on until the double click
    case ID_SELECT_FREE:
        builder_.line(x, y, anchorX_, anchorY_, false, true, true);  // closed back to the anchor
        [[fallthrough]];
    case ID_SELECT_BOX:
    case ID_SELECT_CIRCLE: ok = builder_.MakeEnable(); break;
    case ID_SELECT_COLOR: ok = builder_.SelColor(); break;
    default: break;
    }
    building_ = false;
    shown_ = shown_.united(builder_.bounds());
    if (!ok) {
        builder_.reset(0, 0);
        repaint(shown_);
        shown_ = {};
        return;
    }
    handOver(rightDrag_ ? 0 : view_.options().sel_set_type);
}

void ViewSelection::doubleClick(CKelodrawView&, int, int, bool right) {
    if (!right && polygonOpen_) finishPolygon();
}

void ViewSelection::rightClick(int x, int y) {
    if (polygonOpen_) {
        if (!builder_.polygonRemoveLast(x, y)) {
            setPolygonOpen(false);
            building_ = false;
            shown_ = {};
        }
        return;
    }
    if (contActive_) {
        endContinuousDraw();
        return;
    }
    const int tool = view_.state().tool;
    if (!isSelectionTool(tool) && tool != ID_STRING) return;
    const int type = view_.options().sel_rbutton_type;
    const bool inside = area_.selects(x, y);
    if (type == 2 || (type == 0 && inside)) {
        const int z = view_.zoom();
        if (onContextMenu) onContextMenu((x - view_.scrollX()) * z, (y - view_.scrollY()) * z);
        return;
    }
    deselect();
}

void ViewSelection::textPress(int x, int y) {
    if (!textRenderer || !askText) return;
    TextStyle style;
    if (!askText(style)) return;
    if (builder_.DrawString(x, y, style, *textRenderer) && builder_.hasMask())
        handOver(view_.options().sel_set_type);
    else
        builder_.reset(0, 0);
}

// ---- move with the mouse ----

void ViewSelection::startMove(int x, int y) {
    moving_ = true;
    moveStartX_ = x;
    moveStartY_ = y;
    offsetX_ = offsetY_ = 0;
    moveBefore_ = area_.bounds();
    // The lift: the area under a fresh selection becomes the background colour.
    area_.loadFront();
    area_.restore();
    area_.stampBlended();
    repaint(area_.bounds());
}

void ViewSelection::moveStep(int x, int y) {
    int dx = x - moveStartX_, dy = y - moveStartY_;
    const Options& o = view_.options();
    if (o.enable_edit_unit) {
        const int ux = view_.editUnitWidth(), uy = view_.editUnitHeight();
        const int left = area_.bounds().left, top = area_.bounds().top;
        if (o.edit_unit_type == 1) {  // absolute: the left, top lands on the grid
            dx = floorDiv(left + dx, ux) * ux - left;
            dy = floorDiv(top + dy, uy) * uy - top;
        } else {  // relative: whole units from the start
            dx = ux * (dx / ux);
            dy = uy * (dy / uy);
        }
    }
    if (dx == offsetX_ && dy == offsetY_) return;
    const CanvasRect& b = area_.bounds();
    const CanvasRect old{b.left + offsetX_, b.top + offsetY_, b.right + offsetX_, b.bottom + offsetY_};
    area_.restore(offsetX_, offsetY_);
    offsetX_ = dx;
    offsetY_ = dy;
    area_.stampBlended(offsetX_, offsetY_);
    const CanvasRect now{b.left + dx, b.top + dy, b.right + dx, b.bottom + dy};
    view_.reporter().status(moveStatus(now));
    repaint(old.united(now));
}

void ViewSelection::endMove() {
    moving_ = false;
    if (offsetX_ != 0 || offsetY_ != 0) record(27);
    area_.restore(offsetX_, offsetY_);
    area_.stampOpaque(offsetX_, offsetY_);
    area_.translate(offsetX_, offsetY_);
    offsetX_ = offsetY_ = 0;
    changed(moveBefore_);
}

// ---- continuous drawing (tool 19) ----

bool ViewSelection::beginContinuousDraw(std::optional<std::array<int, 2>> grab) {
    if (!area_.exists() || contActive_ || moving_ || polygonOpen_) return false;
    area_.loadFront();
    contStamp_.enable = area_.enable();
    contStamp_.front = area_.front();
    contW_ = area_.width();
    contH_ = area_.height();
    contGrabX_ = grab ? (*grab)[0] : contW_ / 2;
    contGrabY_ = grab ? (*grab)[1] : contH_ / 2;
    deselect();
    contSavedTool_ = view_.state().tool == kToolContinuousDraw ? ID_SELECT_BOX : view_.state().tool;
    contActive_ = true;
    contHavePos_ = false;
    contShown_ = {};
    view_.state().tool = kToolContinuousDraw;
    view_.state().notifyChanged();
    return true;
}

void ViewSelection::endContinuousDraw() {
    if (!contActive_) return;
    if (!contShown_.empty()) {
        view_.restore(contShown_);
        repaint(contShown_);
    }
    contActive_ = false;
    contShown_ = {};
    contStamp_ = {};
    view_.state().tool = contSavedTool_;
    view_.state().notifyChanged();
}

void ViewSelection::contFollow(int x, int y) {
    int left = x - contGrabX_, top = y - contGrabY_;
    if (view_.options().enable_edit_unit) {
        const int ux = view_.editUnitWidth(), uy = view_.editUnitHeight();
        left = floorDiv(left, ux) * ux;
        top = floorDiv(top, uy) * uy;
    }
    if (contHavePos_ && left == contX_ && top == contY_) return;
    contHavePos_ = true;
    contX_ = left;
    contY_ = top;
    const CanvasRect before = contShown_;
    if (!before.empty()) view_.restore(before);
    // The stamp blended into the edit layer over the base copy.
    view_.ensureTables();
    const int W = view_.imageWidth(), H = view_.imageHeight();
    const Plane& base = view_.strokeBaseCopy();
    Plane& edit = view_.editPlane();
    const Plane& allow = view_.drawEnableMask();
    const PatternCells pass = view_.state().patternPass();
    const bool key = view_.options().enable_colorkey2;
    const std::uint8_t bg = view_.state().col2;
    const CanvasRect r = CanvasRect{left, top, left + contW_ - 1, top + contH_ - 1}.intersected({0, 0, W - 1, H - 1});
    for (int iy = r.top; iy <= r.bottom && !r.empty(); ++iy)
        for (int ix = r.left; ix <= r.right; ++ix) {
            const std::size_t c = std::size_t(iy - top) * contW_ + (ix - left), i = std::size_t(iy) * W + ix;
            if (!contStamp_.enable[c] || !allow[i] || !pass[(iy & 3) * 4 + (ix & 3)]) continue;
            const std::uint8_t f = contStamp_.front[c];
            if (key && f == bg) continue;
            edit[i] = view_.opacityRow(f)[base[i]];
        }
    contShown_ = r.empty() ? CanvasRect{} : r;
    repaint(before.united(contShown_));
}

void ViewSelection::contStamp() {
    if (contShown_.empty()) return;
    record(56, contShown_);
    view_.commit(contShown_);
    contShown_ = {};
    if (view_.onLayerThumbnailChanged) view_.onLayerThumbnailChanged();
}

} // namespace kelo
