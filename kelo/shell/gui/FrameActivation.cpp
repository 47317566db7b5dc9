#include "kelo/shell/gui/FrameActivation.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace kelo {

FrameActivation::FrameActivation(QWidget* frame, const Options& options)
    : QObject(frame), frame_(frame), options_(options) {
    frame_->installEventFilter(this);
    qApp->installEventFilter(this);
}

FrameActivation::~FrameActivation() { qApp->removeEventFilter(this); }

bool FrameActivation::floatsBesideFrame(const QWidget* window) const {
    if (!window || window == frame_ || !window->isWindow()) return false;
    if (window->isModal()) return false;  // a dialog keeps the keys
    for (const QWidget* w = window->parentWidget(); w; w = w->parentWidget())
        if (w == frame_) return true;
    return false;
}

void FrameActivation::activateFrame() {
    frame_->raise();
    frame_->activateWindow();
}

bool FrameActivation::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::Enter:
        if (watched == frame_ && options_.m_bMainFramePreferablyActive && !frame_->isActiveWindow() &&
            !QApplication::activeModalWidget())
            activateFrame();
        break;
    case QEvent::KeyPress:
        if (options_.m_bCtrlToMainFrame && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Control &&
            floatsBesideFrame(QApplication::activeWindow()))
            activateFrame();
        break;
    default: break;
    }
    return false;
}

} // namespace kelo
