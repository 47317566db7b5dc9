#include "vistrel/gui/LupeWindow.h"

#include <QCloseEvent>
#include <QImage>
#include <QPainter>
#include <QRegion>
#include <QWindow>

#include <vector>

#include "vistrel/Border.h"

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

} // namespace

LupeWindow::LupeWindow() : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus) {
    setWindowTitle(QStringLiteral("Vistrel"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    resize(150, 150);
}

quint32 LupeWindow::nativeId() { return quint32(winId()); }

void LupeWindow::setWindowFlagNow(Qt::WindowType flag, bool on) {
    // Through the platform window, so that the mapped window is changed in
    // place instead of being created again.
    if (QWindow* w = windowHandle()) {
        if (w->flags().testFlag(flag) != on) w->setFlag(flag, on);
    }
}

void LupeWindow::applySettings(const LupeSettings& s, bool shown) {
    winId();  // the platform window exists from here on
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
    setWindowFlagNow(Qt::WindowTransparentForInput, s.has(kFlagMouseTrans));
    setWindowFlagNow(Qt::WindowStaysOnTopHint, s.has(kFlagTopmost));
    if (shown)
        show();
    else
        hide();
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

void LupeWindow::closeEvent(QCloseEvent* e) {
    emit closing();
    e->accept();
}

} // namespace vistrel
