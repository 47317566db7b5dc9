// The view's selections: hand-over, recording, the draw-enable mask, the
// layer and size changes, and the selection commands.
#include "kelo/editing/selection/ViewSelection.h"

#include "kelo/editing/UndoRecorder.h"
#include "kelo/base/Reporter.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace kelo {

ViewSelection::ViewSelection(CKelodrawView& view) : view_(view), builder_(view), area_(view) {
    if (view.document().layerCount > 0) layerOfSelection_ = &view.document().edit();
}

ViewSelection::~ViewSelection() = default;

bool ViewSelection::record(int kind, const CanvasRect& layerRect, SelectionRecordMode mode) {
    recordRect_ = layerRect.intersected({0, 0, view_.imageWidth() - 1, view_.imageHeight() - 1});
    if (recordRect_.empty()) recordRect_ = {};
    recordMode_ = mode;
    UndoRecorder* recorder = view_.undoRecorder();
    const bool ok = recorder ? recorder->record(kind) : true;
    recordRect_ = {};
    recordMode_ = SelectionRecordMode::Pixels;
    return ok;
}

void ViewSelection::repaint(const CanvasRect& r) {
    if (!r.empty()) view_.repaint(r.left, r.top, r.width(), r.height());
}

void ViewSelection::writeDrawEnable() {
    Plane& mask = view_.drawEnableMask();
    const int W = view_.imageWidth(), H = view_.imageHeight();
    if (mask.size() != std::size_t(W) * H) return;
    if (!area_.exists()) {
        if (maskSelection_) std::fill(mask.begin(), mask.end(), 1);
        maskSelection_ = false;
        view_.setSelectionBounds(std::nullopt);
        return;
    }
    const CanvasRect image{0, 0, W - 1, H - 1};
    if (!maskSelection_) {
        std::fill(mask.begin(), mask.end(), 0);
    } else {
        const CanvasRect old = maskRect_.intersected(image);
        for (int y = old.top; y <= old.bottom && !old.empty(); ++y)
            std::memset(&mask[std::size_t(y) * W + old.left], 0, std::size_t(old.width()));
    }
    const CanvasRect& b = area_.bounds();
    const CanvasRect in = b.intersected(image);
    const int w = area_.width();
    for (int y = in.top; y <= in.bottom && !in.empty(); ++y) {
        const std::uint8_t* e = &area_.enable()[std::size_t(y - b.top) * w + (in.left - b.left)];
        std::uint8_t* m = &mask[std::size_t(y) * W + in.left];
        for (int x = 0; x < in.width(); ++x) m[x] = e[x];
    }
    maskSelection_ = true;
    maskRect_ = b;
    view_.setSelectionBounds(b);
}

void ViewSelection::changed(const CanvasRect& before) {
    const CanvasRect touched = area_.takeTouched();
    if (!touched.empty()) view_.commit(touched);
    writeDrawEnable();
    repaint(before.united(area_.bounds()).united(touched));
    updateBorderTimer();
    if (!touched.empty() && view_.onLayerThumbnailChanged) view_.onLayerThumbnailChanged();
}

void ViewSelection::updateBorderTimer() {
    const bool want = area_.exists() && view_.options().sel_show_animation;
    if (want == borderTimer_) return;
    borderTimer_ = want;
    view_.setBorderTimer(want);
}

bool ViewSelection::canvasBusy() const {
    return polygonOpen_ || contActive_ || view_.state().tool == kToolContinuousDraw || view_.lineChainOpen() ||
           view_.bezierOpen() || moving_ || building_;
}

// ---- hand-over ----

bool ViewSelection::handOver(int mode) {
    const CanvasRect before = area_.bounds();
    const CanvasRect added = builder_.hasMask() ? builder_.bounds() : CanvasRect{};
    const bool text = builder_.kind() != kMaskKindPlain;
    bool done = false;
    if (mode == 2) {
        if (area_.exists() && builder_.hasMask()) {
            record(37);
            done = area_.AreaSub(builder_);
        }
    } else if (mode == 1 && area_.exists()) {
        if (area_.canAdd(builder_) && builder_.hasMask()) {
            if (text) {
                record(65, added);
                done = area_.AreaAddStr(builder_, textColour(builder_.kind()));
            } else {
                record(36);
                done = area_.AreaAdd(builder_);
            }
        }
    } else if (text) {
        if (builder_.hasMask()) {
            record(64, added);
            done = area_.AreaSetStr(builder_, textColour(builder_.kind()));
        }
    } else if (builder_.hasMask() || area_.exists()) {
        record(26);
        done = area_.AreaSet(builder_);
    }
    builder_.reset(0, 0);
    changed(before.united(added).united(shown_));
    shown_ = {};
    return done;
}

std::uint8_t ViewSelection::textColour(int kind) {
    switch (kind) {
    case 0: return view_.state().col1;
    case 1: return view_.state().col2;
    case 2: return view_.nearest().find(0, 0, 0);
    default: return view_.nearest().find(255, 255, 255);
    }
}

// ---- commands ----

bool ViewSelection::selectAll() {
    if (canvasBusy()) return false;
    const CanvasRect before = area_.bounds();
    record(31);
    area_.AreaSetWhole();
    changed(before);
    return true;
}

bool ViewSelection::selectBackground(bool except) {
    if (canvasBusy()) return false;
    const CanvasRect before = area_.bounds();
    record(except ? 76 : 77);
    area_.AreaSetBackground(except);
    changed(before);
    return true;
}

bool ViewSelection::selectColours(int mode) {
    if (canvasBusy()) return false;
    if (!builder_.selectColours(colourList_)) return false;
    return handOver(mode);
}

std::string ViewSelection::moveStatus(const CanvasRect& r) const {
    char text[128];
    std::snprintf(text, sizeof text, "座標(%d,%d)→(%d,%d)  (%d x %d)", r.left, r.top, r.right, r.bottom, r.width(),
                  r.height());
    return text;
}

bool ViewSelection::moveBy(int dx, int dy) {
    if (!area_.exists() || canvasBusy()) return false;
    const CanvasRect before = area_.bounds();
    record(27);
    area_.loadFront();
    area_.restore();
    area_.translate(dx, dy);
    area_.stampOpaque();
    changed(before);
    view_.reporter().status(moveStatus(area_.bounds()));
    return true;
}

bool ViewSelection::deselect() {
    if (!area_.exists() || moving_) return false;
    const CanvasRect before = area_.bounds();
    record(28, before);
    area_.loadFront();
    area_.restore();
    area_.stampBlended();
    area_.release();
    changed(before);
    return true;
}

bool ViewSelection::remove() {
    if (!area_.exists() || moving_) return false;
    const CanvasRect before = area_.bounds();
    record(29, before);
    area_.restore();
    area_.release();
    changed(before);
    return true;
}

bool ViewSelection::transform(int kind, const std::function<bool(CSelectedShowArea&)>& op, bool recordIt) {
    if (moving_ || contActive_) return false;
    const bool temporary = !area_.exists();
    const CanvasRect image{0, 0, view_.imageWidth() - 1, view_.imageHeight() - 1};
    if (temporary) {
        // The whole image is what changes: kept with no selection.
        if (recordIt) record(kind, image, SelectionRecordMode::Pixels);
        if (!area_.AreaSetWhole()) return false;
    }
    const CanvasRect before = area_.bounds();
    area_.loadFront();
    if (!temporary && recordIt) record(kind, {}, SelectionRecordMode::Restamp);
    area_.restore();
    const bool ok = op(area_);
    area_.stampOpaque();
    if (temporary) area_.release();
    changed(before);
    return ok;
}

bool ViewSelection::setSelection(int kind, SelectionState state, bool stamp) {
    if (canvasBusy()) return false;
    const CanvasRect before = area_.bounds();
    if (kind >= 0) record(kind, stamp && state.exists ? state.bounds : CanvasRect{});
    const bool ok = area_.setState(std::move(state));
    if (ok && stamp) area_.stampOpaque();
    changed(before);
    return ok;
}

bool ViewSelection::deleteSelected() {
    const std::uint8_t bg = view_.state().col2;
    return transform(39, [bg](CSelectedShowArea& a) {
        a.fillFront(bg);
        return true;
    });
}

bool ViewSelection::mask() {
    const std::uint8_t white = view_.nearest().find(255, 255, 255), black = view_.nearest().find(0, 0, 0);
    return transform(40, [white, black](CSelectedShowArea& a) {
        a.maskColours(white, black);
        return true;
    });
}

bool ViewSelection::backgroundSwap(bool recordIt) {
    if (!area_.exists() || moving_) return false;
    const CanvasRect before = area_.bounds();
    if (recordIt) record(73);
    area_.loadFront();
    area_.swapFrontBack();
    area_.restamp();
    changed(before);
    return true;
}

bool ViewSelection::invert() {
    if (moving_ || contActive_) return false;
    const CanvasRect before = area_.bounds();
    record(32);
    area_.invert();
    changed(before);
    view_.repaintAll();
    return true;
}

bool ViewSelection::outline() {
    if (!area_.exists() || moving_) return false;
    const CanvasRect before = area_.bounds();
    record(33);
    area_.outline();
    changed(before);
    return true;
}

bool ViewSelection::grow() {
    if (!area_.exists() || moving_) return false;
    const CanvasRect before = area_.bounds();
    if (area_.width() + 2 > 4000 || area_.height() + 2 > 4000) return area_.grow();  // the message
    record(34);
    area_.grow();
    changed(before);
    return true;
}

bool ViewSelection::shrink() {
    if (!area_.exists() || moving_) return false;
    const CanvasRect before = area_.bounds();
    record(35);
    area_.shrink();
    changed(before);
    return true;
}

bool ViewSelection::draw() {
    if (!area_.exists() || moving_) return false;
    if (view_.options().pen_pattern == 15 && view_.state().patternInvert) return false;  // the empty tone
    const CanvasRect before = area_.bounds();
    record(55);
    area_.loadFront();
    area_.drawOntoBack();
    changed(before);
    return true;
}

// ---- polygon, layers, size ----

void ViewSelection::setPolygonOpen(bool open) {
    polygonOpen_ = open;
    view_.setPolygonSelecting(open);
}

void ViewSelection::finishPolygon() {
    if (!polygonOpen_) return;
    setPolygonOpen(false);
    building_ = false;
    if (builder_.polygonSegments() == 0) {
        cancelPolygon();
        return;
    }
    builder_.polygonClose();
    if (builder_.MakeEnable()) {
        handOver(view_.options().sel_set_type);
    } else {
        repaint(builder_.bounds().united(shown_));
        builder_.reset(0, 0);
    }
}

void ViewSelection::cancelPolygon() {
    const CanvasRect r = builder_.bounds().united(shown_);
    setPolygonOpen(false);
    building_ = false;
    builder_.reset(0, 0);
    shown_ = {};
    repaint(r);
}

void ViewSelection::layersChanged() {
    finishPolygon();
    CKelodrawDoc& doc = view_.document();
    const auto alive = [&doc](const LayerRecord* layer) {
        for (int i = 0; i < doc.layerCount; ++i)
            if (&doc.layer(i) == layer) return true;
        return false;
    };
    // Selections kept for layers that are gone are dropped.
    for (auto it = parked_.begin(); it != parked_.end();) it = alive(it->first) ? std::next(it) : parked_.erase(it);
    const LayerRecord* edit = doc.layerCount > 0 ? &doc.edit() : nullptr;
    if (layerOfSelection_ && edit && layerOfSelection_ != edit) {
        const CanvasRect before = area_.bounds();
        if (view_.options().m_bSelectedAreaShare) {
            // The layers share the selection: on this layer it covers nothing yet.
            std::fill(area_.back().begin(), area_.back().end(), view_.state().col2);
            std::fill(area_.front().begin(), area_.front().end(), view_.state().col2);
        } else {
            // Each layer keeps its own selection.
            // Kept only for a layer that is still there: a layer that is gone
            // (a new layer undone) must not leave its selection under an
            // address a later layer may get.
            if (area_.exists() && alive(layerOfSelection_)) parked_[layerOfSelection_] = area_.state();
            auto it = parked_.find(edit);
            if (it != parked_.end()) {
                area_.setState(std::move(it->second));
                parked_.erase(it);
            } else {
                area_.release();
            }
        }
        repaint(before.united(area_.bounds()));
    }
    layerOfSelection_ = edit;
    maskSelection_ = true;  // the planes may have been made again: written whole
    maskRect_ = {0, 0, view_.imageWidth() - 1, view_.imageHeight() - 1};
    writeDrawEnable();
    updateBorderTimer();
}

void ViewSelection::canvasResized() {
    // The selection stays where it was; the new planes allowed everything.
    maskSelection_ = true;
    maskRect_ = {0, 0, view_.imageWidth() - 1, view_.imageHeight() - 1};
    writeDrawEnable();
}

} // namespace kelo
