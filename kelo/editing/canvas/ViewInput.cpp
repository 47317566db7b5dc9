// Mouse input of the canvas view: the stroke life cycle of the drawing tools,
// zoom and hand tools, the temporary hand, the right-button pick and cancel,
// the continuous line and the Bezier curve.
#include "kelo/editing/UndoRecorder.h"
#include "kelo/editing/canvas/KelodrawView.h"
#include "kelo/editing/canvas/LineCont.h"
#include "kelo/editing/selection/ViewSelection.h"
#include "kelo/base/Reporter.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace kelo {
namespace {
constexpr const char* kBezierStart = "ドラッグにて始点と終点を指定して下さい";

std::string bezierPointText(int number, int total) {
    char text[128];
    std::snprintf(text, sizeof text, "%d / %d 番目の座標を指定して下さい。", number, total);
    return text;
}
} // namespace

bool CKelodrawView::refuseInvisible() {
    const int tool = state_.tool;
    if (tool == ID_ZOOM || tool == ID_HAND) return false;
    if (!state_.options.m_bInvisibleLayerNotDraw || doc_.edit().visible) return false;
    message("不可視レイヤには描画出来ません。");
    return true;
}

void CKelodrawView::leftButtonDown(int wx, int wy, unsigned modifiers) {
    mouseX_ = wx;
    mouseY_ = wy;
    windowToImage(wx, wy, curX_, curY_);
    prevX_ = curX_;
    prevY_ = curY_;
    if (capture_ != 0) return;
    if ((modifiers & kModShift) && state_.tool != ID_HAND) {
        tempHand_ = true;
        savedTool_ = state_.tool;
        state_.tool = ID_HAND;
    }
    if (refuseInvisible()) return;
    const int tool = state_.tool;
    anchorX_ = curX_;
    anchorY_ = curY_;
    if (tool == ID_HAND) {
        handStartWX_ = wx;
        handStartWY_ = wy;
        handScrollX_ = scrollX_;
        handScrollY_ = scrollY_;
        beginLeftCapture(ID_HAND);
        return;
    }
    if (tool == ID_ZOOM) {
        if (state_.options.enable_zoom_rect) {
            beginLeftCapture(ID_ZOOM);
        } else {
            changeZoom(1, std::array<int, 2>{wx, wy});
        }
        return;
    }
    // Planes that could not be made again for the image's size (memory) take no drawing.
    if (!planesFit()) return;
    if (!isDrawingTool(tool)) {
        if (delegates_[tool]) {
            beginLeftCapture(tool);
            delegates_[tool]->buttonDown(*this, curX_, curY_, false, modifiers);
        }
        return;
    }
    ensureTables();
    if (tool == ID_BEZIER && !bezierOpen() && state_.options.pen_bezier_element < 3) {
        message("ベジェ曲線には、最低３つの要素が必要です");
        return;
    }
    if (tool == ID_LINE && (state_.options.enable_line_cont || lineChainOpen())) {
        lineCont_->press(curX_, curY_);
        return;
    }
    // Lines, shapes and curves draw as the pointer moves: a bare click draws
    // nothing, so their rectangle starts empty and such a click records nothing.
    const bool drawsOnMove = tool == ID_LINE || (tool >= ID_BOX && tool <= ID_CIRCLEFILL) || tool == ID_BEZIER;
    if (!drawsOnMove)
        change_ = {curX_, curY_, curX_, curY_};
    else if (!(tool == ID_BEZIER && bezierOpen()))
        change_ = {};
    beginLeftCapture(tool);
    toolDown(tool);
}

void CKelodrawView::beginLeftCapture(int tool) {
    capture_ = 1;
    strokeTool_ = tool;
    if (host_) host_->setMouseCapture(true);
}

void CKelodrawView::releaseLeftCapture() {
    capture_ = 0;
    strokeTool_ = -1;
    if (host_) host_->setMouseCapture(false);
    stopAutoScroll();
}

void CKelodrawView::stopAutoScroll() {
    if (autoScrollRunning_) {
        autoScrollRunning_ = false;
        if (host_) host_->stopTimer(kAutoScrollTimer);
    }
}

void CKelodrawView::endTempHand() {
    if (tempHand_) {
        tempHand_ = false;
        state_.tool = savedTool_;
    }
}

void CKelodrawView::toolDown(int tool) {
    switch (tool) {
    case ID_NORMAL_PEN: penLine(curX_, curY_, curX_, curY_, true, true); break;
    case ID_EFFECT_PEN: penLine(curX_, curY_, curX_, curY_, true, true, StampKind::Blur); break;
    case ID_SPRAY: penLine(curX_, curY_, curX_, curY_, true, true, StampKind::Spray); break;
    case ID_LINE: break;  // the anchor only
    case ID_BOX:
    case ID_BOXFILL:
    case ID_CIRCLE:
    case ID_CIRCLEFILL: havePreview_ = false; break;
    case ID_BEZIER: bezierDown(); break;
    case ID_PAINT:
        if (delegates_[ID_PAINT]) delegates_[ID_PAINT]->buttonDown(*this, curX_, curY_, false, 0);
        break;
    default: break;
    }
}

void CKelodrawView::mouseMove(int wx, int wy, unsigned modifiers) {
    mouseX_ = wx;
    mouseY_ = wy;
    if (capture_ == 1 && strokeTool_ == ID_HAND) {
        const int z = zoom();
        setScroll(handScrollX_ - (wx - handStartWX_) / z, handScrollY_ - (wy - handStartWY_) / z);
        return;
    }
    if (capture_ != 0) autoScrollCheck(wx, wy);
    int x, y;
    windowToImage(wx, wy, x, y);
    if (x == curX_ && y == curY_) return;
    prevX_ = curX_;
    prevY_ = curY_;
    curX_ = x;
    curY_ = y;
    char text[32];
    std::snprintf(text, sizeof text, "%d,%d", x, y);
    status(text);
    if (tablesStale_) ensureTables();
    if (capture_ == 2) {
        if (rightDragSelection_) {
            if (delegates_[ID_SELECT_BOX]) delegates_[ID_SELECT_BOX]->mouseMove(*this, x, y, modifiers);
        } else if (state_.options.enable_rdrag_sel && isDrawingTool(state_.tool)) {
            // The right drag becomes a rectangle selection: the picked colour goes back.
            state_.col1 = pickedBefore_;
            state_.notifyChanged();
            rightDragSelection_ = true;
            if (delegates_[ID_SELECT_BOX]) {
                delegates_[ID_SELECT_BOX]->buttonDown(*this, anchorX_, anchorY_, true, modifiers);
                delegates_[ID_SELECT_BOX]->mouseMove(*this, x, y, modifiers);
            }
        }
        return;
    }
    if (capture_ != 1) {
        if (lineChainOpen()) lineCont_->move(x, y);
        const int tool = state_.tool;
        if (capture_ == 0 && tool >= 0 && tool < kToolCount && !isDrawingTool(tool) && delegates_[tool])
            delegates_[tool]->hover(*this, x, y, modifiers);
        return;
    }
    toolMove(strokeTool_);
}

void CKelodrawView::toolMove(int tool) {
    switch (tool) {
    case ID_NORMAL_PEN: penLine(prevX_, prevY_, curX_, curY_, false, true); break;
    case ID_EFFECT_PEN: penLine(prevX_, prevY_, curX_, curY_, false, true, StampKind::Blur); break;
    case ID_SPRAY: penLine(prevX_, prevY_, curX_, curY_, false, true, StampKind::Spray); break;
    case ID_LINE: {
        const CanvasRect before = change_;
        restore(change_);
        change_ = {anchorX_, anchorY_, anchorX_, anchorY_};
        penLine(anchorX_, anchorY_, curX_, curY_, true, false);
        repaintRect(before.united(change_));
        status(dragLineText(anchorX_, anchorY_, curX_, curY_));
        break;
    }
    case ID_BOX:
    case ID_BOXFILL:
    case ID_CIRCLE:
    case ID_CIRCLEFILL: shapePreview(tool); break;
    case ID_BEZIER: bezierMove(); break;
    case ID_ZOOM: markZoomRect(); break;
    default:
        if (tool >= 0 && tool < kToolCount && delegates_[tool])
            delegates_[tool]->mouseMove(*this, curX_, curY_, 0);
        break;
    }
}

int CKelodrawView::editUnitWidth() const {
    const Options& o = state_.options;
    return std::max(1, o.enable_eunit_same_grid ? int(o.grid_big_x) : int(o.eux));
}

int CKelodrawView::editUnitHeight() const {
    const Options& o = state_.options;
    return std::max(1, o.enable_eunit_same_grid ? int(o.grid_big_y) : int(o.euy));
}

void CKelodrawView::rectangleRules(int& x0, int& y0, int& x1, int& y1) const {
    const Options& o = state_.options;
    const int ax = x0, ay = y0;
    auto square = [](int px, int py, int& bx, int& by) {
        const int d = std::max(std::abs(px - bx), std::abs(py - by));
        bx = bx >= px ? px + d : px - d;
        by = by >= py ? py + d : py - d;
    };
    if (o.enable_square && !o.enable_edit_unit) square(x0, y0, x1, y1);
    if (o.enable_radius) {
        x0 = 2 * ax - x1;
        y0 = 2 * ay - y1;
    }
    if (o.enable_edit_unit) {
        const int ux = editUnitWidth(), uy = editUnitHeight();
        x0 = ux * (x0 / ux);
        x1 = ux * (x1 / ux);
        y0 = uy * (y0 / uy);
        y1 = uy * (y1 / uy);
        (x0 >= x1 ? x0 : x1) += ux - 1;
        (y0 >= y1 ? y0 : y1) += uy - 1;
        if (o.enable_square) square(x0, y0, x1, y1);
    }
}

void CKelodrawView::shapePreview(int tool) {
    int x0 = anchorX_, y0 = anchorY_, x1 = curX_, y1 = curY_;
    rectangleRules(x0, y0, x1, y1);
    if (state_.options.enable_edit_unit) {
        const CanvasRect snapped{x0, y0, x1, y1};
        if (havePreview_ && snapped == lastPreview_) return;
        lastPreview_ = snapped;
        havePreview_ = true;
    }
    const CanvasRect before = change_;
    restore(change_);
    change_ = {anchorX_, anchorY_, anchorX_, anchorY_};
    switch (tool) {
    case ID_BOX: drawBox(x0, y0, x1, y1); break;
    case ID_BOXFILL: drawBoxFill(x0, y0, x1, y1); break;
    case ID_CIRCLE: drawEllipse(x0, y0, x1, y1); break;
    default: drawEllipseFill(x0, y0, x1, y1); break;
    }
    status(dragLineText(x0, y0, x1, y1));
    repaintRect(before.united(change_));
}

void CKelodrawView::leftButtonUp(int wx, int wy, unsigned modifiers) {
    mouseX_ = wx;
    mouseY_ = wy;
    if (capture_ != 1) return;
    const int tool = strokeTool_;
    releaseLeftCapture();
    if (tool == ID_ZOOM) {
        zoomToolUp();
    } else if (tool == ID_BEZIER) {
        bezierUp();
    } else if (isDrawingTool(tool)) {
        if (tool == ID_PAINT && delegates_[ID_PAINT])
            delegates_[ID_PAINT]->buttonUp(*this, curX_, curY_, false, modifiers);
        finishStroke();
    } else if (tool >= 0 && tool != ID_HAND && delegates_[tool]) {
        delegates_[tool]->buttonUp(*this, curX_, curY_, false, modifiers);
    }
    endTempHand();
}

void CKelodrawView::finishStroke() {
    const CanvasRect r = strokeClip(change_);
    change_ = r;
    if (!r.empty()) {
        lastStroke_ = r;
        if (recorder_) recorder_->record(25);
        commit(r);
        if (onLayerThumbnailChanged) onLayerThumbnailChanged();
    }
    if (state_.options.m_bResetPenEffectAfterDraw && state_.penEffect != kPenEffectNone) {
        state_.penEffect = kPenEffectNone;
        state_.notifyChanged();
    }
}

void CKelodrawView::cancelStroke() {
    const CanvasRect r = change_;
    restore(r);
    repaintRect(r);
    change_ = {};
    releaseLeftCapture();
    endTempHand();
}

void CKelodrawView::markZoomRect() {
    const CanvasRect before = zoomMark_.value_or(CanvasRect{});
    zoomMark_ = CanvasRect{std::min(anchorX_, curX_), std::min(anchorY_, curY_), std::max(anchorX_, curX_),
                           std::max(anchorY_, curY_)};
    renderWindowRect(before.united(*zoomMark_));
}

void CKelodrawView::setMarkedRect(std::optional<CanvasRect> rect) {
    const CanvasRect before = zoomMark_.value_or(CanvasRect{});
    zoomMark_ = rect;
    renderWindowRect(before.united(rect.value_or(CanvasRect{})));
}

void CKelodrawView::clearZoomMark() {
    if (!zoomMark_) return;
    const CanvasRect r = *zoomMark_;
    zoomMark_.reset();
    renderWindowRect(r);
}

void CKelodrawView::zoomToolUp() {
    clearZoomMark();
    const int x0 = std::min(anchorX_, curX_), x1 = std::max(anchorX_, curX_);
    const int y0 = std::min(anchorY_, curY_), y1 = std::max(anchorY_, curY_);
    if (x0 == x1 && y0 == y1) {
        changeZoom(1, std::array<int, 2>{mouseX_, mouseY_});
        return;
    }
    zoomToRect({x0, y0, x1, y1});
}

bool CKelodrawView::zoomToRect(const CanvasRect& r) {
    if (r.empty()) return false;
    const int x0 = r.left, y0 = r.top;
    if (r.width() == 1 && r.height() == 1) {
        // One pixel: in one step, the pixel at the window's centre.
        if (zoomIndex_ >= 10) return false;
        return zoomTo(zoomIndex_ + 1, std::array<int, 2>{(x0 - scrollX_) * zoom(), (y0 - scrollY_) * zoom()}, true);
    }
    // The largest zoom at which the rectangle fits the window.
    const int w = r.width(), h = r.height();
    int index = 0;
    for (int i = 10; i >= 0; --i)
        if (w * kZoomTable[i] <= clientW_ && h * kZoomTable[i] <= clientH_) {
            index = i;
            break;
        }
    zoomIndex_ = index;
    const int z = zoom();
    setScrollRaw(x0 + w / 2 - (clientW_ / 2) / z, y0 + h / 2 - (clientH_ / 2) / z);
    if (host_) host_->scrollStateChanged();
    repaintAll();
    if (onZoomChanged) onZoomChanged(zoomIndex_);
    if (onScrolled) onScrolled();
    return true;
}

void CKelodrawView::leftDoubleClick(int wx, int wy, unsigned modifiers) {
    if (lineChainOpen()) {
        lineCont_->finish();
        return;
    }
    const int tool = state_.tool;
    if (tool >= 0 && tool < kToolCount && !isDrawingTool(tool) && delegates_[tool]) {
        int x, y;
        windowToImage(wx, wy, x, y);
        delegates_[tool]->doubleClick(*this, x, y, false);
        return;
    }
    // Otherwise a double click is a second press.
    leftButtonDown(wx, wy, modifiers);
}

void CKelodrawView::pickColour(int x, int y, bool background) {
    if (x < 0 || y < 0 || x >= doc_.width || y >= doc_.height) return;
    const std::uint8_t index = state_.options.m_bRCGetFromVL
                                   ? visibleIndexAt(x, y)
                                   : doc_.edit().plane[std::size_t(y) * doc_.width + x];
    if (background)
        state_.col2 = index;
    else
        state_.col1 = index;
    state_.notifyChanged();
    if (onColoursPicked) onColoursPicked();
}

void CKelodrawView::rightButtonDown(int wx, int wy, unsigned modifiers) {
    mouseX_ = wx;
    mouseY_ = wy;
    int x, y;
    windowToImage(wx, wy, x, y);
    if (capture_ == 1) {
        // A right click during a left drag cancels it.
        if (strokeTool_ == ID_BEZIER) {
            capture_ = 0;
            strokeTool_ = -1;
            if (host_) host_->setMouseCapture(false);
            bezierRight();
        } else if (isDrawingTool(strokeTool_)) {
            cancelStroke();
        }
        return;
    }
    if (capture_ != 0) return;
    const int tool = state_.tool;
    curX_ = x;
    curY_ = y;
    if (tool == ID_ZOOM) {
        changeZoom(-1, std::array<int, 2>{wx, wy});
        return;
    }
    if (lineChainOpen()) {
        lineCont_->removeLast(x, y);
        return;
    }
    if (bezierOpen()) {
        bezierRight();
        return;
    }
    if (isDrawingTool(tool)) {
        if (penEffectActive() && tool != ID_EFFECT_PEN) {
            state_.swapPenEffect();
            ensureTables();
            return;
        }
        pickedBefore_ = state_.col1;
        pickColour(x, y, false);
        anchorX_ = x;
        anchorY_ = y;
        rightDragSelection_ = false;
        if (state_.options.enable_rdrag_sel) {
            capture_ = 2;
            if (host_) host_->setMouseCapture(true);
        }
        return;
    }
    if (tool >= 0 && tool < kToolCount && delegates_[tool]) {
        delegates_[tool]->buttonDown(*this, x, y, true, modifiers);
        strokeTool_ = tool;
    }
}

void CKelodrawView::rightButtonUp(int wx, int wy, unsigned modifiers) {
    mouseX_ = wx;
    mouseY_ = wy;
    int x, y;
    windowToImage(wx, wy, x, y);
    if (capture_ == 2) {
        capture_ = 0;
        if (host_) host_->setMouseCapture(false);
        stopAutoScroll();
        if (rightDragSelection_ && delegates_[ID_SELECT_BOX])
            delegates_[ID_SELECT_BOX]->buttonUp(*this, x, y, true, modifiers);
        rightDragSelection_ = false;
        return;
    }
    const int tool = state_.tool;
    if (capture_ == 0 && !isDrawingTool(tool) && tool >= 0 && tool < kToolCount && tool != ID_ZOOM &&
        delegates_[tool])
        delegates_[tool]->buttonUp(*this, x, y, true, modifiers);
}

void CKelodrawView::rightDoubleClick(int wx, int wy, unsigned modifiers) {
    int x, y;
    windowToImage(wx, wy, x, y);
    const int tool = state_.tool;
    if (isDrawingTool(tool)) {
        if (state_.options.m_bRDBLCGet && !bezierOpen() && !lineChainOpen()) pickColour(x, y, true);
        return;
    }
    if (tool >= 0 && tool < kToolCount && delegates_[tool]) delegates_[tool]->doubleClick(*this, x, y, true);
}

// ---- Bezier ----

void CKelodrawView::bezierDown() {
    if (!bezierOpen()) {
        // The anchor and the end point; the first drag places the end point.
        bezierElements_ = state_.options.pen_bezier_element;
        bezier_.reserve(bezierElements_);
        bezier_.assign(2, {curX_, curY_});
        bezierPlacing_ = 1;
        return;
    }
    bezier_[bezierPlacing_] = {curX_, curY_};
    bezierDrawCurrent();
}

void CKelodrawView::bezierMove() {
    if (!bezierOpen()) return;
    bezier_[bezierPlacing_] = {curX_, curY_};
    bezierDrawCurrent();
}

void CKelodrawView::bezierDrawCurrent() {
    const CanvasRect before = change_;
    restore(change_);
    change_ = {};
    if (bezier_.size() == 2)
        penLine(bezier_[0][0], bezier_[0][1], bezier_[1][0], bezier_[1][1], true, false);
    else
        drawBezier(bezier_);
    repaintRect(before.united(change_));
}

void CKelodrawView::bezierUp() {
    if (!bezierOpen()) return;
    if (int(bezier_.size()) >= bezierElements_) {
        // The last point is placed: the curve is one stroke.
        clearBezier();
        finishStroke();
        status(std::string("終了しました") + "-" + kBezierStart);
        return;
    }
    // The end point is carried forward; the slot it leaves is the next control point.
    bezier_.push_back(bezier_.back());
    bezierPlacing_ = int(bezier_.size()) - 2;
    status(bezierPointText(int(bezier_.size()), bezierElements_));
}

void CKelodrawView::bezierRight() {
    if (!bezierOpen()) return;
    if (bezier_.size() > 3) {
        // Remove the last placed control point: the end point moves back one slot.
        bezier_.erase(bezier_.end() - 3);
        bezierPlacing_ = int(bezier_.size()) - 2;
        bezierDrawCurrent();
        status(bezierPointText(int(bezier_.size()), bezierElements_));
        return;
    }
    restore(change_);
    repaintRect(change_);
    change_ = {};
    clearBezier();
    status(std::string("キャンセルしました") + "-" + kBezierStart);
}

void CKelodrawView::clearBezier() {
    bezier_.clear();
    bezier_.shrink_to_fit();
    bezierPlacing_ = 0;
}

void CKelodrawView::bezierFinish() {
    // The curve as shown is kept, as if its last point had been placed.
    if (!bezierOpen()) return;
    if (capture_ == 1 && strokeTool_ == ID_BEZIER) releaseLeftCapture();
    clearBezier();
    finishStroke();
    status(std::string("終了しました") + "-" + kBezierStart);
}

} // namespace kelo
