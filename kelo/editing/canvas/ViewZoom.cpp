// Zoom, scroll position and auto-scroll of the canvas view.
#include "kelo/editing/canvas/KelodrawView.h"
#include "kelo/editing/selection/ViewSelection.h"

#include <algorithm>
#include <chrono>

namespace kelo {

void CKelodrawView::windowToImage(int wx, int wy, int& x, int& y) const {
    x = wx / zoom() + scrollX_;
    y = wy / zoom() + scrollY_;
}

void CKelodrawView::scrollRange(int& minX, int& maxX, int& minY, int& maxY) const {
    const int z = zoom();
    if (state_.options.enable_scroll_center) {
        minX = -(clientW_ / 2) / z;
        minY = -(clientH_ / 2) / z;
        maxX = doc_.width - (clientW_ / 2) / z;
        maxY = doc_.height - (clientH_ / 2) / z;
    } else {
        minX = minY = 0;
        maxX = std::max(0, doc_.width - clientW_ / z);
        maxY = std::max(0, doc_.height - clientH_ / z);
    }
}

void CKelodrawView::setScrollRaw(int x, int y) {
    int minX, maxX, minY, maxY;
    scrollRange(minX, maxX, minY, maxY);
    scrollX_ = std::clamp(x, minX, maxX);
    scrollY_ = std::clamp(y, minY, maxY);
}

void CKelodrawView::clampScroll() { setScrollRaw(scrollX_, scrollY_); }

bool CKelodrawView::setScroll(int x, int y) {
    const int oldX = scrollX_, oldY = scrollY_;
    setScrollRaw(x, y);
    if (oldX == scrollX_ && oldY == scrollY_) return false;
    repaintAll();
    if (host_) host_->scrollStateChanged();
    if (onScrolled) onScrolled();
    return true;
}

void CKelodrawView::setClientSize(int width, int height) {
    width = std::max(0, width);
    height = std::max(0, height);
    if (width == clientW_ && height == clientH_ && screen_.size() == std::size_t(width) * height) return;
    clientW_ = width;
    clientH_ = height;
    screen_.assign(std::size_t(width) * height, 0xFF000000u);
    clampScroll();
    repaintAll();
    if (host_) host_->scrollStateChanged();
    if (onScrolled) onScrolled();
}

bool CKelodrawView::changeZoom(int delta, std::optional<std::array<int, 2>> atPointer) {
    const int index = zoomIndex_ + delta;
    if (index > 10 || index < 0) return false;
    return zoomTo(index, atPointer, state_.options.enable_zoom_center);
}

bool CKelodrawView::wheelZoom(int steps, int wx, int wy) {
    const int index = std::clamp(zoomIndex_ + steps, 0, 10);
    if (index == zoomIndex_) return false;
    return zoomTo(index, std::array<int, 2>{wx, wy}, false);
}

bool CKelodrawView::zoomTo(int index, std::optional<std::array<int, 2>> atPointer, bool centre) {
    int pixelX = 0, pixelY = 0;
    if (atPointer) windowToImage((*atPointer)[0], (*atPointer)[1], pixelX, pixelY);
    zoomIndex_ = index;
    const int z = zoom();
    if (atPointer) {
        if (centre)
            setScrollRaw(pixelX - (clientW_ / 2) / z, pixelY - (clientH_ / 2) / z);
        else
            setScrollRaw(pixelX - (*atPointer)[0] / z, pixelY - (*atPointer)[1] / z);
    } else {
        clampScroll();
    }
    if (host_) host_->scrollStateChanged();
    repaintAll();
    if (onZoomChanged) onZoomChanged(zoomIndex_);
    if (onScrolled) onScrolled();
    return true;
}

bool CKelodrawView::setZoomIndex(int index) {
    if (index < 0 || index > 10) return false;
    if (index == zoomIndex_) return true;
    return changeZoom(index - zoomIndex_);
}

bool CKelodrawView::onCommand(int id) {
    if (id >= ID_MENU_ZOOM_1 && id <= ID_MENU_ZOOM_32) {
        setZoomIndex(id - ID_MENU_ZOOM_1);
        return true;
    }
    if (id == ID_MENU_ZOOM_IN) {
        changeZoom(1);
        return true;
    }
    if (id == ID_MENU_ZOOM_OUT) {
        changeZoom(-1);
        return true;
    }
    return false;
}

// ---- auto-scroll (timer 102) ----

void CKelodrawView::autoScrollCheck(int wx, int wy) {
    if (!state_.options.enable_autoscroll || autoScrollRunning_ || capture_ == 0) return;
    if (state_.tool == ID_HAND) return;
    int minX, maxX, minY, maxY;
    scrollRange(minX, maxX, minY, maxY);
    const bool want = (wx < 0 && scrollX_ > minX) || (wy < 0 && scrollY_ > minY) ||
                      (wx >= clientW_ && scrollX_ < maxX) || (wy >= clientH_ && scrollY_ < maxY);
    if (!want) return;
    autoScrollRunning_ = true;
    if (host_) host_->startTimer(kAutoScrollTimer, 1);
}

bool CKelodrawView::autoScrollStep() {
    int dxScroll = 0, dyScroll = 0;
    if (mouseX_ < 0) dxScroll = -((-mouseX_) / 8 + 1);
    else if (mouseX_ - clientW_ + 1 >= 1) dxScroll = (mouseX_ - clientW_ + 1) / 8 + 1;
    if (mouseY_ < 0) dyScroll = -((-mouseY_) / 8 + 1);
    else if (mouseY_ - clientH_ + 1 >= 1) dyScroll = (mouseY_ - clientH_ + 1) / 8 + 1;
    if (dxScroll == 0 && dyScroll == 0) return false;
    return setScroll(scrollX_ + dxScroll, scrollY_ + dyScroll);
}

void CKelodrawView::setBorderTimer(bool on) {
    if (!host_) return;
    if (on)
        host_->startTimer(kSelectionBorderTimer, 150);
    else
        host_->stopTimer(kSelectionBorderTimer);
}

void CKelodrawView::timer(int id) {
    if (id == kSelectionBorderTimer) {
        selection_->borderTick();
        return;
    }
    if (id == kComposeTimer) {
        // A slice of the composition at a time, so that input is handled in between.
        if (composition_.composeSome(std::chrono::milliseconds(8)) && host_) host_->stopTimer(kComposeTimer);
        return;
    }
    if (id != kAutoScrollTimer) return;
    if (capture_ != 0 && autoScrollStep()) {
        // The pointer now lies over another pixel: repeat the move there.
        const int wx = mouseX_, wy = mouseY_;
        mouseMove(wx, wy, capture_ == 1 ? kModLeftButton : kModRightButton);
        return;
    }
    autoScrollRunning_ = false;
    if (host_) host_->stopTimer(kAutoScrollTimer);
}

} // namespace kelo
