#include "kelo/animation/gui/PlayerCanvas.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>

namespace kelo {
namespace {

constexpr std::uint32_t kOpaque = 0xFF000000u;

} // namespace

PlayerCanvas::PlayerCanvas(QWidget* parent) : QAbstractScrollArea(parent) {
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    setCursorMode(PlayerCursor::Normal);
}

void PlayerCanvas::setCanvas(const RgbCanvas* canvas) {
    canvas_ = canvas;
    canvasChanged();
}

void PlayerCanvas::setZoomIndex(int index) {
    index = std::clamp(index, 0, int(kPlayerZooms.size()) - 1);
    if (index == zoomIndex_) return;
    zoomAt(index - zoomIndex_, QPoint(viewport()->width() / 2, viewport()->height() / 2));
}

void PlayerCanvas::setTile(bool on, int minRoundX, int minRoundY) {
    tile_ = on;
    roundX_ = std::max(1, minRoundX);
    roundY_ = std::max(1, minRoundY);
    updateScrollBars();
    viewport()->update();
}

void PlayerCanvas::setCursorMode(PlayerCursor mode) {
    cursor_ = mode;
    viewport()->setCursor(mode == PlayerCursor::Hand        ? Qt::OpenHandCursor
                          : mode == PlayerCursor::Magnifier ? Qt::CrossCursor
                                                            : Qt::ArrowCursor);
}

void PlayerCanvas::canvasChanged() {
    updateScrollBars();
    viewport()->update();
}

PlayerViewInput PlayerCanvas::input() const {
    PlayerViewInput in;
    in.canvasWidth = canvas_ ? canvas_->width : 0;
    in.canvasHeight = canvas_ ? canvas_->height : 0;
    in.zoom = zoom();
    in.tile = tile_;
    in.minRoundX = roundX_;
    in.minRoundY = roundY_;
    in.clientWidth = viewport()->width();
    in.clientHeight = viewport()->height();
    return in;
}

void PlayerCanvas::updateScrollBars() {
    const PlayerLayout l = playerLayout(input());
    horizontalScrollBar()->setRange(0, l.maxScrollX);
    verticalScrollBar()->setRange(0, l.maxScrollY);
    horizontalScrollBar()->setPageStep(std::max(1, viewport()->width()));
    verticalScrollBar()->setPageStep(std::max(1, viewport()->height()));
    horizontalScrollBar()->setSingleStep(zoom());
    verticalScrollBar()->setSingleStep(zoom());
}

QImage PlayerCanvas::picture() const {
    const PlayerViewInput in = input();
    QImage image(std::max(1, in.clientWidth), std::max(1, in.clientHeight), QImage::Format_RGB32);
    if (in.clientWidth < 1 || in.clientHeight < 1) return image;
    const PlayerLayout l = playerLayout(in);
    // In tile view the window past the repeated area is white; elsewhere
    // the window's own colour surrounds the canvas.
    const std::uint32_t background = tile_ ? 0xFFFFFFFFu : palette().color(QPalette::Dark).rgb();
    std::vector<std::uint32_t> out(std::size_t(in.clientWidth) * std::size_t(in.clientHeight));
    renderPlayerView(in, l, horizontalScrollBar()->value(), verticalScrollBar()->value(),
                     canvas_ ? canvas_->pixels.data() : nullptr, background, out.data());
    for (int y = 0; y < in.clientHeight; ++y) {
        auto* line = reinterpret_cast<std::uint32_t*>(image.scanLine(y));
        const std::uint32_t* from = out.data() + std::size_t(y) * std::size_t(in.clientWidth);
        for (int x = 0; x < in.clientWidth; ++x) line[x] = from[x] | kOpaque;
    }
    return image;
}

void PlayerCanvas::paintEvent(QPaintEvent*) {
    QPainter painter(viewport());
    painter.drawImage(0, 0, picture());
}

void PlayerCanvas::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    updateScrollBars();
}

void PlayerCanvas::scrollContentsBy(int, int) { viewport()->update(); }

void PlayerCanvas::zoomAt(int delta, QPoint at) {
    const int old = zoom();
    const int index = std::clamp(zoomIndex_ + delta, 0, int(kPlayerZooms.size()) - 1);
    if (index == zoomIndex_) return;
    zoomIndex_ = index;
    updateScrollBars();
    int sx = horizontalScrollBar()->value(), sy = verticalScrollBar()->value();
    scrollForZoom(old, zoom(), at.x(), at.y(), playerLayout(input()), sx, sy);
    horizontalScrollBar()->setValue(sx);
    verticalScrollBar()->setValue(sy);
    viewport()->update();
    emit zoomChanged(zoomIndex_);
}

void PlayerCanvas::mousePressEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    if (cursor_ == PlayerCursor::Magnifier) {
        if (event->button() == Qt::LeftButton) zoomAt(1, at);
        if (event->button() == Qt::RightButton) zoomAt(-1, at);
    } else if (cursor_ == PlayerCursor::Hand && event->button() == Qt::LeftButton) {
        dragging_ = true;
        dragStart_ = at;
        scrollStart_ = QPoint(horizontalScrollBar()->value(), verticalScrollBar()->value());
        viewport()->setCursor(Qt::ClosedHandCursor);
    }
}

void PlayerCanvas::mouseMoveEvent(QMouseEvent* event) {
    if (!dragging_) return;
    const QPoint moved = event->position().toPoint() - dragStart_;
    horizontalScrollBar()->setValue(scrollStart_.x() - moved.x());
    verticalScrollBar()->setValue(scrollStart_.y() - moved.y());
}

void PlayerCanvas::mouseReleaseEvent(QMouseEvent*) {
    if (!dragging_) return;
    dragging_ = false;
    setCursorMode(cursor_);
}

} // namespace kelo
