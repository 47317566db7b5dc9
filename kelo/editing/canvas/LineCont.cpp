#include "kelo/editing/canvas/LineCont.h"

#include "kelo/editing/UndoRecorder.h"
#include "kelo/editing/canvas/KelodrawView.h"

#include <cstring>

namespace kelo {

void CLineCont::press(int x, int y) {
    if (!open_) {
        if (!allocate(buffer_, view_.doc_.planeSize(), "CLineCont", false)) return;
        std::memcpy(buffer_.data(), view_.doc_.edit().plane.data(), buffer_.size());
        open_ = true;
        points_.assign(1, {x, y});
        segmentRects_.clear();
        // Nothing is drawn yet: the rubber segment follows the first move.
        view_.change_ = {x, y, x, y};
        chainRect_ = view_.change_;
        rubberRect_ = {};
        return;
    }
    // Fix the rubber segment, ending at the pointer.
    drawRubber(x, y);
    const auto& last = points_.back();
    if (last[0] == x && last[1] == y) return;
    segmentRects_.push_back(rubberRect_);
    points_.push_back({x, y});
    rubberRect_ = {};
    drawRubber(x, y);
}

void CLineCont::redrawFixed() {
    for (std::size_t i = 1; i < points_.size(); ++i)
        view_.penLine(points_[i - 1][0], points_[i - 1][1], points_[i][0], points_[i][1], true, false);
}

void CLineCont::drawRubber(int x, int y) {
    const CanvasRect before = rubberRect_;
    // Take the old rubber segment away, keeping the fixed ones.
    view_.restore(rubberRect_);
    view_.change_ = {};
    redrawFixed();
    view_.change_ = {};
    const auto& from = points_.back();
    view_.change_ = {from[0], from[1], from[0], from[1]};
    view_.penLine(from[0], from[1], x, y, true, false);
    rubberRect_ = view_.change_;
    chainRect_ = chainRect_.united(rubberRect_);
    view_.change_ = chainRect_;
    view_.repaintRect(before.united(rubberRect_));
    view_.status(CKelodrawView::dragLineText(from[0], from[1], x, y));
}

void CLineCont::move(int x, int y) {
    if (open_) drawRubber(x, y);
}

void CLineCont::removeLast(int x, int y) {
    if (!open_) return;
    if (segmentRects_.empty()) {
        // Nothing fixed: the whole chain area goes back and the chain ends.
        const CanvasRect r = view_.clipToImage(chainRect_);
        const int w = view_.doc_.width;
        Plane& edit = view_.doc_.edit().plane;
        for (int yy = r.top; yy <= r.bottom && !r.empty(); ++yy)
            std::memcpy(&edit[std::size_t(yy) * w + r.left], &buffer_[std::size_t(yy) * w + r.left], r.width());
        view_.change_ = {};
        end();
        view_.repaintRect(r);
        return;
    }
    const CanvasRect removed = view_.clipToImage(segmentRects_.back().united(rubberRect_));
    const int w = view_.doc_.width;
    Plane& edit = view_.doc_.edit().plane;
    for (int yy = removed.top; yy <= removed.bottom && !removed.empty(); ++yy)
        std::memcpy(&edit[std::size_t(yy) * w + removed.left], &buffer_[std::size_t(yy) * w + removed.left],
                    removed.width());
    segmentRects_.pop_back();
    points_.pop_back();
    rubberRect_ = {};
    drawRubber(x, y);
    view_.repaintRect(removed);
}

void CLineCont::finish() {
    if (!open_) return;
    // The rubber segment is not part of the chain.
    view_.restore(rubberRect_);
    const CanvasRect rubber = rubberRect_;
    rubberRect_ = {};
    redrawFixed();
    view_.repaintRect(rubber);
    const CanvasRect r = segments() > 0 ? view_.strokeClip(chainRect_) : CanvasRect{};
    if (!r.empty()) {
        view_.lastStroke_ = r;
        if (view_.recorder_) view_.recorder_->record(25);
        view_.commit(r);
        if (view_.onLayerThumbnailChanged) view_.onLayerThumbnailChanged();
    }
    view_.change_ = r;
    end();
}

void CLineCont::end() {
    open_ = false;
    points_.clear();
    segmentRects_.clear();
    Plane().swap(buffer_);
}

} // namespace kelo
