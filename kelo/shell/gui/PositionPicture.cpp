#include "kelo/shell/gui/PositionPicture.h"

#include "kelo/editing/canvas/KelodrawView.h"

#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

namespace kelo {
namespace {

// An outline on the border pixels of a rectangle, every screen colour inverted.
void invertOutline(QPainter& painter, const CanvasRect& r) {
    const QRect outline(r.left, r.top, r.width(), r.height());
    painter.save();
    painter.setCompositionMode(QPainter::CompositionMode_Difference);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    if (outline.width() <= 2 || outline.height() <= 2) {
        painter.drawRect(outline);
    } else {
        painter.drawRect(outline.left(), outline.top(), outline.width(), 1);
        painter.drawRect(outline.left(), outline.bottom(), outline.width(), 1);
        painter.drawRect(outline.left(), outline.top() + 1, 1, outline.height() - 2);
        painter.drawRect(outline.right(), outline.top() + 1, 1, outline.height() - 2);
    }
    painter.restore();
}

} // namespace

PositionPicture::PositionPicture(PositionNavigator& navigator, QWidget* parent)
    : QAbstractScrollArea(parent), navigator_(navigator) {
    viewport()->setMouseTracking(true);
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    navigator_.setHost(this);
    navigator_.setClientSize(viewport()->width(), viewport()->height());
    scrollStateChanged();
}

PositionPicture::~PositionPicture() { navigator_.setHost(nullptr); }

void PositionPicture::invalidatePicture(int x, int y, int width, int height) {
    viewport()->update(QRect(x, y, width, height));
}

void PositionPicture::startTimer(int id, int milliseconds) { timers_.start(id, milliseconds, this); }

void PositionPicture::stopTimer(int id) { timers_.stop(id); }

void PositionPicture::timerEvent(QTimerEvent* event) {
    if (const auto id = timers_.idOf(event))
        navigator_.timer(*id);
    else
        QAbstractScrollArea::timerEvent(event);
}

void PositionPicture::scrollStateChanged() {
    // The bars count scroll steps: image pixels, or f of them at a reduction 1/f.
    const auto [maxX, maxY] = navigator_.maxOrigin();
    const PositionScale& scale = navigator_.scale();
    const int step = scale.originStep();
    const int pageX = scale.reduction ? navigator_.clientWidth() : navigator_.clientWidth() / scale.factor();
    const int pageY = scale.reduction ? navigator_.clientHeight() : navigator_.clientHeight() / scale.factor();
    updatingBars_ = true;
    horizontalScrollBar()->setRange(0, navigator_.view() ? maxX / step : 0);
    verticalScrollBar()->setRange(0, navigator_.view() ? maxY / step : 0);
    horizontalScrollBar()->setPageStep(std::max(1, pageX));
    verticalScrollBar()->setPageStep(std::max(1, pageY));
    horizontalScrollBar()->setValue(navigator_.originX() / step);
    verticalScrollBar()->setValue(navigator_.originY() / step);
    updatingBars_ = false;
    if (onScaleShown) onScaleShown();
}

void PositionPicture::scrollContentsBy(int, int) {
    if (updatingBars_) return;
    const int step = navigator_.scale().originStep();
    navigator_.setOrigin(horizontalScrollBar()->value() * step, verticalScrollBar()->value() * step);
}

void PositionPicture::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    navigator_.setClientSize(viewport()->width(), viewport()->height());
    scrollStateChanged();
}

void PositionPicture::paintEvent(QPaintEvent* event) {
    QPainter painter(viewport());
    const QRect dirty = event->rect();
    const QColor background = palette().color(QPalette::Dark);
    const CanvasRect area = navigator_.pictureArea();
    CKelodrawView* view = navigator_.view();
    const QRect picture = area.empty() || !view ? QRect() : QRect(area.left, area.top, area.width(), area.height());
    const int w = navigator_.clientWidth(), h = navigator_.clientHeight();
    if (!picture.isEmpty() && w > 0 && h > 0) {
        QImage image(navigator_.picture(), w, h, w, QImage::Format_Indexed8);
        QList<QRgb> colours(256);
        const Palette& pal = view->document().palette;
        for (int i = 0; i < 256; ++i) colours[i] = qRgb(pal[std::size_t(i)].red, pal[std::size_t(i)].green, pal[std::size_t(i)].blue);
        image.setColorTable(colours);
        const QRect r = dirty.intersected(picture);
        if (!r.isEmpty()) painter.drawImage(r, image, r);
    }
    // Beyond the image: the window's own background.
    for (const QRect& rest : (QRegion(dirty) - QRegion(picture)))
        painter.fillRect(rest, background);
    if (navigator_.settings().enable_pos_frame)
        if (const auto frame = navigator_.frameRect()) invertOutline(painter, *frame);
    if (const auto rubber = navigator_.rubberRect()) invertOutline(painter, *rubber);
}

void PositionPicture::mousePressEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    if (event->button() == Qt::LeftButton)
        navigator_.leftButtonDown(p.x(), p.y());
    else if (event->button() == Qt::RightButton)
        navigator_.rightButtonDown(p.x(), p.y());
    updateCursor(p.x(), p.y());
}

void PositionPicture::mouseDoubleClickEvent(QMouseEvent* event) {
    // A second click: the loupe steps again.
    mousePressEvent(event);
}

void PositionPicture::mouseMoveEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    navigator_.mouseMove(p.x(), p.y());
    updateCursor(p.x(), p.y());
}

void PositionPicture::mouseReleaseEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    if (event->button() == Qt::LeftButton) navigator_.leftButtonUp(p.x(), p.y());
    updateCursor(p.x(), p.y());
}

void PositionPicture::updateCursor(int x, int y) {
    Qt::CursorShape shape = Qt::ArrowCursor;
    switch (navigator_.tool()) {
    case kPositionLoupe: shape = Qt::CrossCursor; break;
    case kPositionHand: shape = navigator_.dragging() ? Qt::ClosedHandCursor : Qt::OpenHandCursor; break;
    default:
        if (!navigator_.settings().enable_rect && (navigator_.dragging() || navigator_.insideFrame(x, y)))
            shape = Qt::SizeAllCursor;
    }
    if (viewport()->cursor().shape() != shape) viewport()->setCursor(shape);
}

} // namespace kelo
