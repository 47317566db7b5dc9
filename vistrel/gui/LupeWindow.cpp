#include "vistrel/gui/LupeWindow.h"

#include <QCloseEvent>
#include <QMouseEvent>
#include <QImage>
#include <QPainter>
#include <QRegion>
#include <QGuiApplication>
#include <QWindow>

#include <vector>

#include "vistrel/Border.h"
#include "vistrel/x11/X11Window.h"

namespace vistrel {
namespace {

// The window region of an elliptic loupe, one rectangle per run of equal rows.
QRegion ellipseRegion(int w, int h) {
    const std::vector<Span> spans = lupeEllipseRegion(w, h);
    std::vector<QRect> rects;
    for (int y = 0; y < int(spans.size()); ++y) {
        const Span s = spans[std::size_t(y)];
        if (s.begin >= s.end) continue;
        if (!rects.empty() && rects.back().left() == s.begin && rects.back().right() + 1 == s.end &&
            rects.back().bottom() + 1 == y)
            rects.back().setBottom(y);
        else
            rects.emplace_back(s.begin, y, s.end - s.begin, 1);
    }
    QRegion region;
    region.setRects(rects.data(), int(rects.size()));
    return region;
}

// The toolkit's own connection to the X server, for the window operations it
// leaves to us (ordered with its requests).
xcb_connection_t* toolkitConnection() {
    auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

} // namespace

LupeWindow::LupeWindow() : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus) {
    setWindowTitle(QStringLiteral("Vistrel"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    resize(150, 150);
}

quint32 LupeWindow::nativeId() {
    const quint32 id = quint32(winId());
    if (id != preparedId_) {
        // A new platform window (the first one): readied before it is shown.
        if (xcb_connection_t* c = toolkitConnection()) x11::prepareLupeWindow(c, id);
        preparedId_ = id;
        clickThrough_.reset();
        keepAbove_.reset();
    }
    return id;
}

void LupeWindow::applySettings(const LupeSettings& s, bool shown) {
    // The window's flags stay as created: changing them makes the toolkit
    // create a new platform window. Stacking and click-through are set here.
    const quint32 id = nativeId();
    setGeometry(s.left, s.top, s.width, s.height);
    const QSize size(s.width, s.height);
    if (s.shape != shape_ || size != maskSize_) {
        if (s.shape == kShapeEllipse)
            setMask(ellipseRegion(s.width, s.height));
        else
            clearMask();
        shape_ = s.shape;
        maskSize_ = size;
    }
    setWindowOpacity((255 - s.transparency) / 255.0);
    if (shown)
        show();
    else
        hide();
    xcb_connection_t* c = toolkitConnection();
    if (!c) return;
    if (clickThrough_ != s.has(kFlagMouseTrans)) {
        clickThrough_ = s.has(kFlagMouseTrans);
        x11::setClickThrough(c, id, *clickThrough_);
    }
    // Asked again after each showing: a window manager forgets it with the window.
    if (keepAbove_ != s.has(kFlagTopmost) || (shown && !wasShown_)) {
        keepAbove_ = s.has(kFlagTopmost);
        x11::setKeepAbove(c, id, *keepAbove_);
    }
    wasShown_ = shown;
}

void LupeWindow::setPicture(std::shared_ptr<const PixelImage> picture) {
    picture_ = std::move(picture);
    update();
}

void LupeWindow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (!picture_ || picture_->pixels.empty()) {
        painter.fillRect(rect(), Qt::black);
        return;
    }
    const QImage image(reinterpret_cast<const uchar*>(picture_->pixels.data()), picture_->width, picture_->height,
                       picture_->width * 4, QImage::Format_RGB32);
    painter.drawImage(0, 0, image);
    if (picture_->width < width() || picture_->height < height()) {
        painter.fillRect(picture_->width, 0, width() - picture_->width, height(), Qt::black);
        painter.fillRect(0, picture_->height, picture_->width, height() - picture_->height, Qt::black);
    }
}

void LupeWindow::moveEvent(QMoveEvent*) { emit moved(pos()); }

void LupeWindow::mousePressEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton) return;
    // A window manager moves the window itself; without one the window follows the pointer.
    if (QWindow* w = windowHandle(); w && w->startSystemMove()) return;
    dragOffset_ = e->globalPosition().toPoint() - pos();
}

void LupeWindow::mouseMoveEvent(QMouseEvent* e) {
    if (dragOffset_ && (e->buttons() & Qt::LeftButton)) move(e->globalPosition().toPoint() - *dragOffset_);
}

void LupeWindow::mouseReleaseEvent(QMouseEvent* e) {
    const QPoint where = e->globalPosition().toPoint();
    if (e->button() == Qt::LeftButton) {
        dragOffset_.reset();
    } else if (e->button() == Qt::MiddleButton ||
               (e->button() == Qt::RightButton && (e->modifiers() & Qt::ShiftModifier))) {
        emit menuRequested(MenuSlot::System, where);
    } else if (e->button() == Qt::RightButton) {
        emit menuRequested(MenuSlot::LupeRight, where);
    }
}

void LupeWindow::mouseDoubleClickEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton) emit defaultRequested();
}

void LupeWindow::closeEvent(QCloseEvent* e) {
    emit closing();
    e->accept();
}

} // namespace vistrel
