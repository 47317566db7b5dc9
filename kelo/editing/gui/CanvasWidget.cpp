#include "kelo/editing/gui/CanvasWidget.h"

#include "kelo/editing/selection/ViewSelection.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QImage>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QPainter>
#include <QScrollBar>
#include <QSpinBox>

namespace kelo {

CanvasWidget::CanvasWidget(CKelodrawView* view, QWidget* parent) : QAbstractScrollArea(parent), view_(view) {
    viewport()->setMouseTracking(true);
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    view_->setHost(this);
    view_->setClientSize(viewport()->width(), viewport()->height());
    scrollStateChanged();
}

CanvasWidget::~CanvasWidget() {
    if (view_) view_->setHost(nullptr);
}

QSize CanvasWidget::sizeHint() const {
    const int z = view_->zoom();
    return {std::min(view_->imageWidth() * z, 1024) + 2 * frameWidth() + verticalScrollBar()->sizeHint().width(),
            std::min(view_->imageHeight() * z, 768) + 2 * frameWidth() + horizontalScrollBar()->sizeHint().height()};
}

void CanvasWidget::invalidateWindow(int x, int y, int width, int height) {
    viewport()->update(QRect(x, y, width, height));
}

void CanvasWidget::setMouseCapture(bool) {
    // Qt keeps the mouse with the widget while a button is held (implicit grab).
}

void CanvasWidget::startTimer(int id, int milliseconds) { timers_.start(id, milliseconds, this); }

void CanvasWidget::stopTimer(int id) { timers_.stop(id); }

void CanvasWidget::timerEvent(QTimerEvent* event) {
    if (const auto id = timers_.idOf(event))
        view_->timer(*id);
    else
        QAbstractScrollArea::timerEvent(event);
}

void CanvasWidget::scrollStateChanged() {
    int minX, maxX, minY, maxY;
    view_->scrollRange(minX, maxX, minY, maxY);
    updatingBars_ = true;
    horizontalScrollBar()->setRange(minX, maxX);
    verticalScrollBar()->setRange(minY, maxY);
    const int z = view_->zoom();
    horizontalScrollBar()->setPageStep(std::max(1, view_->clientWidth() / z));
    verticalScrollBar()->setPageStep(std::max(1, view_->clientHeight() / z));
    horizontalScrollBar()->setValue(view_->scrollX());
    verticalScrollBar()->setValue(view_->scrollY());
    updatingBars_ = false;
}

void CanvasWidget::scrollContentsBy(int, int) {
    if (updatingBars_) return;
    view_->setScroll(horizontalScrollBar()->value(), verticalScrollBar()->value());
}

void CanvasWidget::paintEvent(QPaintEvent* event) {
    QPainter painter(viewport());
    const QImage image(reinterpret_cast<const uchar*>(view_->screenBits()), view_->screenWidth(),
                       view_->screenHeight(), view_->screenWidth() * 4, QImage::Format_RGB32);
    const QRect r = event->rect();
    painter.drawImage(r, image, r);
    // Outside the buffer (only while a resize is pending).
    const QRect all = viewport()->rect();
    if (all.width() > view_->screenWidth() || all.height() > view_->screenHeight()) {
        painter.fillRect(QRect(view_->screenWidth(), 0, all.width(), all.height()), Qt::gray);
        painter.fillRect(QRect(0, view_->screenHeight(), all.width(), all.height()), Qt::gray);
    }
}

void CanvasWidget::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    view_->setClientSize(viewport()->width(), viewport()->height());
    scrollStateChanged();
}

unsigned CanvasWidget::modifiers(const QMouseEvent* event) const {
    unsigned m = 0;
    if (event->modifiers() & Qt::ShiftModifier) m |= kModShift;
    if (event->modifiers() & Qt::ControlModifier) m |= kModControl;
    if (event->buttons() & Qt::LeftButton) m |= kModLeftButton;
    if (event->buttons() & Qt::RightButton) m |= kModRightButton;
    return m;
}

void CanvasWidget::mousePressEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    if (event->button() == Qt::LeftButton)
        view_->leftButtonDown(p.x(), p.y(), modifiers(event));
    else if (event->button() == Qt::RightButton)
        view_->rightButtonDown(p.x(), p.y(), modifiers(event));
}

void CanvasWidget::mouseReleaseEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    if (event->button() == Qt::LeftButton)
        view_->leftButtonUp(p.x(), p.y(), modifiers(event));
    else if (event->button() == Qt::RightButton)
        view_->rightButtonUp(p.x(), p.y(), modifiers(event));
}

void CanvasWidget::mouseMoveEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    view_->mouseMove(p.x(), p.y(), modifiers(event));
    updateCursor();
}

void CanvasWidget::updateCursor() {
    // Over the selection, the selection and text tools move it.
    const int tool = view_->state().tool;
    const bool selecting = tool == ID_STRING || (tool >= ID_SELECT_BOX && tool <= ID_SELECT_COLOR);
    const bool over = selecting && view_->options().sel_set_type == 0 && view_->selection().pointerOverSelection();
    if (over)
        viewport()->setCursor(Qt::SizeAllCursor);
    else
        viewport()->unsetCursor();
}

void CanvasWidget::mouseDoubleClickEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    if (event->button() == Qt::LeftButton)
        view_->leftDoubleClick(p.x(), p.y(), modifiers(event));
    else if (event->button() == Qt::RightButton)
        view_->rightDoubleClick(p.x(), p.y(), modifiers(event));
}

void CanvasWidget::wheelEvent(QWheelEvent* event) {
    if (!(event->modifiers() & Qt::ControlModifier)) {
        wheelAngle_ = 0;
        QAbstractScrollArea::wheelEvent(event);
        return;
    }
    event->accept();
    wheelAngle_ += event->angleDelta().y();
    const int steps = wheelAngle_ / QWheelEvent::DefaultDeltasPerStep;
    if (steps == 0) return;
    wheelAngle_ -= steps * QWheelEvent::DefaultDeltasPerStep;
    const QPoint p = event->position().toPoint();  // viewport coordinates, as for the mouse
    view_->wheelZoom(steps, p.x(), p.y());
}

bool runCanvasSizeDialog(QWidget* parent, CKelodrawView& view) {
    QDialog dialog(parent);
    dialog.setWindowTitle(QString::fromUtf8("キャンバスの大きさ変更"));
    auto* form = new QFormLayout(&dialog);
    auto* width = new QSpinBox(&dialog);
    auto* height = new QSpinBox(&dialog);
    width->setRange(1, kMaxImageSide);
    height->setRange(1, kMaxImageSide);
    width->setValue(view.imageWidth());
    height->setValue(view.imageHeight());
    form->addRow(QString::fromUtf8("幅"), width);
    form->addRow(QString::fromUtf8("高さ"), height);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    form->addRow(buttons);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    if (dialog.exec() != QDialog::Accepted) return false;
    return view.changeCanvasSize(width->value(), height->value());
}

} // namespace kelo
