#include "kelo/shell/position/PositionNavigator.h"

#include "kelo/editing/canvas/KelodrawView.h"

#include <algorithm>
#include <cstring>

namespace kelo {
namespace {

int ceilDiv(int a, int b) { return a >= 0 ? (a + b - 1) / b : -((-a) / b); }

CanvasRect ordered(int x0, int y0, int x1, int y1) {
    return {std::min(x0, x1), std::min(y0, y1), std::max(x0, x1), std::max(y0, y1)};
}

} // namespace

PositionNavigator::PositionNavigator(PositionWindowSettings& settings) : settings_(settings) {}

PositionNavigator::~PositionNavigator() { detach(); }

// ---- the view shown ----

void PositionNavigator::showView(CKelodrawView* view, const PositionViewState& state) {
    endDrag();
    detach();
    view_ = view;
    scale_ = scaleOf(state);
    attach();
    setOriginRaw(state.scrollX, state.scrollY);
    redrawAll();
    if (host_) host_->scrollStateChanged();
}

void PositionNavigator::attach() {
    if (!view_) return;
    imageW_ = view_->imageWidth();
    imageH_ = view_->imageHeight();
    view_->onScrolled = [this] { canvasScrolled(); };
    view_->onPictureChanged = [this](const CanvasRect& r) { pictureChanged(r); };
}

void PositionNavigator::detach() {
    if (!view_) return;
    view_->onScrolled = nullptr;
    view_->onPictureChanged = nullptr;
    view_ = nullptr;
    frame_.reset();
}

void PositionNavigator::settingsChanged() {
    redrawAll();
}

void PositionNavigator::stateChanged() {
    if (onStateChanged) onStateChanged();
}

// ---- the window and its picture ----

void PositionNavigator::setClientSize(int width, int height) {
    width = std::max(0, width);
    height = std::max(0, height);
    if (width == clientW_ && height == clientH_) return;
    clientW_ = width;
    clientH_ = height;
    picture_.assign(std::size_t(width) * std::size_t(height), 0);
    if (setOrigin(originX_, originY_)) return;  // redrawn there
    redrawAll();
    if (host_) host_->scrollStateChanged();
}

CanvasRect PositionNavigator::visibleImageRect() const {
    const int f = scale_.factor();
    // At a reduction the last column shows the pixel (columns − 1) × f on.
    const int spanX = scale_.reduction ? clientW_ * f : ceilDiv(clientW_, f);
    const int spanY = scale_.reduction ? clientH_ * f : ceilDiv(clientH_, f);
    return CanvasRect::fromSize(originX_, originY_, spanX, spanY);
}

CanvasRect PositionNavigator::pictureRectOf(const CanvasRect& r) const {
    if (scale_.reduction)
        return {scale_.pictureAt(r.left, originX_), scale_.pictureAt(r.top, originY_),
                scale_.pictureAt(r.right, originX_), scale_.pictureAt(r.bottom, originY_)};
    return {scale_.pictureAt(r.left, originX_), scale_.pictureAt(r.top, originY_),
            scale_.pictureAt(r.right + 1, originX_) - 1, scale_.pictureAt(r.bottom + 1, originY_) - 1};
}

CanvasRect PositionNavigator::pictureArea() const {
    if (!view_) return {};
    const CanvasRect image{0, 0, imageW_ - 1, imageH_ - 1};
    return pictureRectOf(image).intersected({0, 0, clientW_ - 1, clientH_ - 1});
}

std::optional<std::array<int, 2>> PositionNavigator::fittingClientSize() const {
    if (!view_) return std::nullopt;
    return std::array<int, 2>{scale_.pictureSize(imageW_), scale_.pictureSize(imageH_)};
}

void PositionNavigator::sourceRow(int y, int x, int step, int count, std::uint8_t* out) const {
    if (settings_.m_EnableNowLayerOnly) {
        const std::uint8_t* edit = view_->document().edit().plane.data() + std::size_t(y) * imageW_ + x;
        for (int i = 0; i < count; ++i) out[i] = edit[std::size_t(i) * step];
        return;
    }
    view_->shownRow(y, x, step, count, out);
}

void PositionNavigator::drawImageRect(const CanvasRect& r0) {
    if (!view_ || picture_.empty()) return;
    const CanvasRect r = r0.intersected({0, 0, imageW_ - 1, imageH_ - 1}).intersected(visibleImageRect());
    if (r.empty()) return;
    const int f = scale_.factor();
    if (scale_.reduction) {
        // Only the pixels on the origin's grid: the rectangle's first and
        // last of them in each direction.
        const int x0 = originX_ + ceilDiv(r.left - originX_, f) * f;
        const int y0 = originY_ + ceilDiv(r.top - originY_, f) * f;
        if (x0 > r.right || y0 > r.bottom) return;
        const int columns = (r.right - x0) / f + 1, rows = (r.bottom - y0) / f + 1;
        const int px = (x0 - originX_) / f, py = (y0 - originY_) / f;
        for (int k = 0; k < rows; ++k)
            sourceRow(y0 + k * f, x0, f, columns, &picture_[std::size_t(py + k) * clientW_ + px]);
        if (host_) host_->invalidatePicture(px, py, columns, rows);
        return;
    }
    // Each image pixel an f × f block, cut at the window's sides.
    const CanvasRect out = pictureRectOf(r).intersected({0, 0, clientW_ - 1, clientH_ - 1});
    if (out.empty()) return;
    const int n = r.width();
    if (row_.size() < std::size_t(n)) row_.resize(std::size_t(n));
    for (int y = r.top; y <= r.bottom; ++y) {
        sourceRow(y, r.left, 1, n, row_.data());
        const int top = std::max(out.top, (y - originY_) * f), bottom = std::min(out.bottom, (y - originY_) * f + f - 1);
        std::uint8_t* first = &picture_[std::size_t(top) * clientW_];
        for (int sx = out.left; sx <= out.right; ++sx) first[sx] = row_[std::size_t(scale_.imageAt(sx, originX_) - r.left)];
        for (int sy = top + 1; sy <= bottom; ++sy)
            std::memcpy(&picture_[std::size_t(sy) * clientW_ + out.left], first + out.left, std::size_t(out.width()));
    }
    if (host_) host_->invalidatePicture(out.left, out.top, out.width(), out.height());
}

void PositionNavigator::redrawAll() {
    if (redrawPending_ && host_) host_->stopTimer(kPositionRedrawTimer);
    redrawPending_ = false;
    std::fill(picture_.begin(), picture_.end(), std::uint8_t(0));
    if (view_) drawImageRect({0, 0, imageW_ - 1, imageH_ - 1});
    frame_ = frameRect();
    if (host_) host_->invalidatePicture(0, 0, clientW_, clientH_);
}

void PositionNavigator::pictureChanged(const CanvasRect& r) {
    if (view_->imageWidth() != imageW_ || view_->imageHeight() != imageH_) {
        // The canvas changed its size: the origin may now lie beyond it.
        imageW_ = view_->imageWidth();
        imageH_ = view_->imageHeight();
        if (!setOrigin(originX_, originY_)) redrawAll();
        if (host_) host_->scrollStateChanged();
        return;
    }
    if (r.left <= 0 && r.top <= 0 && r.right >= imageW_ - 1 && r.bottom >= imageH_ - 1) {
        // Drawn once the canvas has shown its own picture (without a host, at once).
        if (!host_) {
            redrawAll();
        } else if (!redrawPending_) {
            redrawPending_ = true;
            host_->startTimer(kPositionRedrawTimer, 0);
        }
        return;
    }
    if (!redrawPending_) drawImageRect(r);  // else the whole picture comes anyway
}

// ---- scale and origin ----

std::array<int, 2> PositionNavigator::maxOrigin() const {
    const int f = scale_.factor();
    if (scale_.reduction)
        return {std::max(0, scale_.pictureSize(imageW_) - clientW_) * f,
                std::max(0, scale_.pictureSize(imageH_) - clientH_) * f};
    return {std::max(0, imageW_ - clientW_ / f), std::max(0, imageH_ - clientH_ / f)};
}

void PositionNavigator::setOriginRaw(int x, int y) {
    const auto [maxX, maxY] = maxOrigin();
    originX_ = scale_.alignOrigin(std::clamp(x, 0, maxX));
    originY_ = scale_.alignOrigin(std::clamp(y, 0, maxY));
}

bool PositionNavigator::setOrigin(int x, int y) {
    const int oldX = originX_, oldY = originY_;
    setOriginRaw(x, y);
    if (oldX == originX_ && oldY == originY_) return false;
    redrawAll();
    if (host_) host_->scrollStateChanged();
    stateChanged();
    return true;
}

void PositionNavigator::scaleChanged(PositionScale scale, int imageX, int imageY, int pictureX, int pictureY) {
    // The image pixel (imageX, imageY) comes to the picture point.
    scale_ = scale;
    const int f = scale_.factor();
    const int offX = scale_.reduction ? pictureX * f : pictureX / f;
    const int offY = scale_.reduction ? pictureY * f : pictureY / f;
    setOriginRaw(imageX - offX, imageY - offY);
    redrawAll();
    if (host_) host_->scrollStateChanged();
    stateChanged();
}

bool PositionNavigator::setScale(PositionScale scale) {
    scale = scale.normalised();
    if (scale == scale_) return false;
    const auto [x, y] = imagePoint(clientW_ / 2, clientH_ / 2);
    scaleChanged(scale, x, y, clientW_ / 2, clientH_ / 2);
    return true;
}

bool PositionNavigator::stepScale(bool up, int x, int y) {
    PositionScale s = scale_;
    if (!(up ? s.stepUp() : s.stepDown())) return false;
    const auto [ix, iy] = imagePoint(x, y);
    if (settings_.enable_zoom_center)
        scaleChanged(s, ix, iy, clientW_ / 2, clientH_ / 2);
    else
        scaleChanged(s, ix, iy, x, y);
    return true;
}

std::array<int, 2> PositionNavigator::imagePoint(int x, int y) const {
    return {scale_.imageAt(x, originX_), scale_.imageAt(y, originY_)};
}

// ---- the frame ----

std::optional<CanvasRect> PositionNavigator::canvasArea() const {
    if (!view_) return std::nullopt;
    const int z = view_->zoom();
    const int sx = pendingScroll_ ? (*pendingScroll_)[0] : view_->scrollX();
    const int sy = pendingScroll_ ? (*pendingScroll_)[1] : view_->scrollY();
    const CanvasRect shown = CanvasRect::fromSize(sx, sy, ceilDiv(view_->clientWidth(), z), ceilDiv(view_->clientHeight(), z));
    const CanvasRect r = shown.intersected({0, 0, imageW_ - 1, imageH_ - 1});
    if (r.empty()) return std::nullopt;
    return r;
}

std::optional<CanvasRect> PositionNavigator::frameRect() const {
    const auto area = canvasArea();
    if (!area) return std::nullopt;
    return pictureRectOf(*area);
}

bool PositionNavigator::insideFrame(int x, int y) const {
    const auto frame = frameRect();
    return frame && frame->contains(x, y);
}

void PositionNavigator::invalidate(const std::optional<CanvasRect>& r0) {
    if (!r0 || !host_) return;
    // The outline lies on the rectangle's border pixels.
    const CanvasRect r = r0->intersected({0, 0, clientW_ - 1, clientH_ - 1});
    if (!r.empty()) host_->invalidatePicture(r.left, r.top, r.width(), r.height());
}

void PositionNavigator::updateFrame() {
    const auto frame = frameRect();
    if (frame == frame_) return;
    invalidate(frame_);
    invalidate(frame);
    frame_ = frame;
}

void PositionNavigator::canvasScrolled() {
    updateFrame();
    if (drag_ != Drag::None || !settings_.m_EnableAutoScl) return;
    const auto area = canvasArea();
    if (!area) return;
    const CanvasRect visible = visibleImageRect().intersected({0, 0, imageW_ - 1, imageH_ - 1});
    if (visible.intersected(*area) == *area) return;
    // Out of view: the frame's centre to the window's centre.
    const CanvasRect all = visibleImageRect();
    setOrigin(area->left + area->width() / 2 - all.width() / 2, area->top + area->height() / 2 - all.height() / 2);
}

std::optional<CanvasRect> PositionNavigator::rubberRect() const {
    if (!rubber_) return std::nullopt;
    return pictureRectOf(*rubber_);
}

// ---- pointer tools ----

void PositionNavigator::setTool(int tool) {
    if (tool < kPositionNormal || tool > kPositionHand || tool == tool_) return;
    endDrag();
    tool_ = tool;
}

void PositionNavigator::leftButtonDown(int x, int y) {
    if (!view_ || drag_ != Drag::None) return;
    mouseX_ = pressX_ = x;
    mouseY_ = pressY_ = y;
    const auto [ix, iy] = imagePoint(x, y);
    const bool inImage = ix >= 0 && iy >= 0 && ix < imageW_ && iy < imageH_;
    if (tool_ == kPositionHand) {
        drag_ = Drag::Hand;
        startX_ = originX_;
        startY_ = originY_;
        return;
    }
    if (tool_ == kPositionLoupe && !settings_.enable_rect) {
        stepScale(true, x, y);
        return;
    }
    if (!inImage) return;
    anchorX_ = ix;
    anchorY_ = iy;
    if (settings_.enable_rect) {
        drag_ = Drag::Rubber;
        rubber_ = CanvasRect{ix, iy, ix, iy};
        invalidate(rubberRect());
        return;
    }
    drag_ = Drag::Frame;  // from here on the window does not follow the canvas by itself
    if (!insideFrame(x, y)) {
        // The pressed point to the canvas's centre first.
        const int z = view_->zoom();
        view_->setScroll(ix - (view_->clientWidth() / 2) / z, iy - (view_->clientHeight() / 2) / z);
    }
    startX_ = view_->scrollX();
    startY_ = view_->scrollY();
    if (!settings_.enable_pos_every) pendingScroll_ = std::array<int, 2>{startX_, startY_};
    updateFrame();
}

void PositionNavigator::rightButtonDown(int x, int y) {
    if (!view_ || drag_ != Drag::None || tool_ != kPositionLoupe) return;
    stepScale(false, x, y);
}

void PositionNavigator::mouseMove(int x, int y) {
    mouseX_ = x;
    mouseY_ = y;
    if (!view_ || drag_ == Drag::None) return;
    if (drag_ == Drag::Hand) {
        const int f = scale_.factor();
        const int dx = pressX_ - x, dy = pressY_ - y;
        setOrigin(startX_ + (scale_.reduction ? dx * f : dx / f), startY_ + (scale_.reduction ? dy * f : dy / f));
        return;
    }
    const auto [ix, iy] = imagePoint(x, y);
    if (drag_ == Drag::Frame) {
        int minX, maxX, minY, maxY;
        view_->scrollRange(minX, maxX, minY, maxY);
        const int sx = std::clamp(startX_ + ix - anchorX_, minX, maxX);
        const int sy = std::clamp(startY_ + iy - anchorY_, minY, maxY);
        if (pendingScroll_) {
            pendingScroll_ = std::array<int, 2>{sx, sy};
            updateFrame();
        } else {
            view_->setScroll(sx, sy);
        }
    } else {
        const auto before = rubberRect();
        rubber_ = ordered(anchorX_, anchorY_, std::clamp(ix, 0, imageW_ - 1), std::clamp(iy, 0, imageH_ - 1));
        invalidate(before);
        invalidate(rubberRect());
    }
    autoScrollCheck();
}

void PositionNavigator::leftButtonUp(int x, int y) {
    if (drag_ == Drag::None) return;
    mouseMove(x, y);
    stopAutoScroll();
    if (drag_ == Drag::Frame && pendingScroll_) {
        const auto [sx, sy] = *pendingScroll_;
        pendingScroll_.reset();
        view_->setScroll(sx, sy);
        updateFrame();
    } else if (drag_ == Drag::Rubber) {
        zoomToRubber();
    }
    drag_ = Drag::None;
}

void PositionNavigator::zoomToRubber() {
    const CanvasRect r = *rubber_;
    invalidate(rubberRect());
    rubber_.reset();
    if (tool_ == kPositionNormal) {
        view_->zoomToRect(r);
        return;
    }
    if (r.width() == 1 && r.height() == 1) {
        stepScale(true, mouseX_, mouseY_);
        return;
    }
    const PositionScale s = fittingScale(r.width(), r.height(), clientW_, clientH_);
    scaleChanged(s, r.left + r.width() / 2, r.top + r.height() / 2, clientW_ / 2, clientH_ / 2);
}

void PositionNavigator::endDrag() {
    stopAutoScroll();
    if (rubber_) invalidate(rubberRect());
    rubber_.reset();
    pendingScroll_.reset();
    drag_ = Drag::None;
    updateFrame();
}

// ---- auto-scroll ----

void PositionNavigator::autoScrollCheck() {
    if (autoScrolling_ || !view_ || !view_->options().enable_autoscroll) return;
    if (drag_ == Drag::None || drag_ == Drag::Hand) return;
    const auto [maxX, maxY] = maxOrigin();
    const bool want = (mouseX_ < 0 && originX_ > 0) || (mouseY_ < 0 && originY_ > 0) ||
                      (mouseX_ >= clientW_ && originX_ < maxX) || (mouseY_ >= clientH_ && originY_ < maxY);
    if (!want) return;
    autoScrolling_ = true;
    if (host_) host_->startTimer(kPositionAutoScrollTimer, 1);
}

bool PositionNavigator::autoScrollStep() {
    auto steps = [](int p, int size) {
        if (p < 0) return -((-p) / 8 + 1);
        if (p - size + 1 >= 1) return (p - size + 1) / 8 + 1;
        return 0;
    };
    const int dx = steps(mouseX_, clientW_), dy = steps(mouseY_, clientH_);
    if (dx == 0 && dy == 0) return false;
    const int unit = scale_.originStep();
    return setOrigin(originX_ + dx * unit, originY_ + dy * unit);
}

void PositionNavigator::stopAutoScroll() {
    if (!autoScrolling_) return;
    autoScrolling_ = false;
    if (host_) host_->stopTimer(kPositionAutoScrollTimer);
}

void PositionNavigator::timer(int id) {
    if (id == kPositionRedrawTimer) {
        if (redrawPending_)
            redrawAll();  // stops the timer
        else if (host_)
            host_->stopTimer(id);
        return;
    }
    if (id != kPositionAutoScrollTimer) return;
    if (drag_ != Drag::None && drag_ != Drag::Hand && autoScrollStep()) {
        // The pointer now lies over another pixel: the move again.
        mouseMove(mouseX_, mouseY_);
        return;
    }
    stopAutoScroll();
}

} // namespace kelo
