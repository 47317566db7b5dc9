#include "vistrel/gui/LupeController.h"

#include <QMetaObject>

#include <cstdio>

#include "kelo/base/ProfileFile.h"
#include "vistrel/ReferenceWindow.h"

namespace vistrel {

LupeController::LupeController(std::unique_ptr<x11::X11Screen> screen, std::unique_ptr<x11::X11Screen> captureScreen)
    : screen_(std::move(screen)), lupe_(*this) {
    thread_ = std::make_unique<RepaintThread>(lupe_.shared(), std::move(captureScreen), *this);
    connect(&window_, &LupeWindow::moved, this, [this](QPoint p) { lupe_.windowMoved(Point{p.x(), p.y()}); });
    connect(&window_, &LupeWindow::closing, this, [this] {
        stop();
        emit closed();
    });
}

LupeController::~LupeController() { stop(); }

void LupeController::start(const kelo::ProfileFile& ini) {
    lupe_.load(ini);
    lupe_.shared().lupeWindow.store(window_.nativeId());
    lupe_.apply();
    thread_->start();
}

void LupeController::stop() {
    if (stopped_) return;
    stopped_ = true;
    lupe_.beginClosing();
    if (!thread_->stop()) std::fprintf(stderr, "vistrel: the repaint thread was slow to stop\n");
}

void LupeController::applyWindow(const LupeSettings& s, bool shown) {
    window_.applySettings(s, shown);
    lupe_.shared().wake();
}

void LupeController::closeLupe() {
    window_.hide();
    stop();
    emit closed();
}

void LupeController::raiseLupe() { window_.raise(); }

void LupeController::showDialog(LupeDialog dialog) { emit dialogRequested(dialog); }

MonitorLayout LupeController::monitors() { return screen_->monitors(); }

std::optional<Rect> LupeController::referenceWindow() {
    return referenceWindowRect(screen_->windowStack(), window_.nativeId());
}

void LupeController::showPicture(std::shared_ptr<const PixelImage> picture, const Rect&) {
    QMetaObject::invokeMethod(
        this, [this, picture = std::move(picture)]() mutable { window_.setPicture(std::move(picture)); },
        Qt::QueuedConnection);
}

void LupeController::moveLupe(Point topLeft) {
    QMetaObject::invokeMethod(
        this,
        [this, topLeft] {
            if (lupe_.closing()) return;
            window_.move(topLeft.x, topLeft.y);
            lupe_.windowMoved(topLeft);
        },
        Qt::QueuedConnection);
}

void LupeController::hiddenChanged() {
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (!lupe_.closing()) lupe_.apply();
        },
        Qt::QueuedConnection);
}

} // namespace vistrel
