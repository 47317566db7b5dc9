// What the main frame keeps from one run to the next: the places of the
// frame, its bars and tool windows, the presets, and (with
// enable_save_opened_wnd) the images that were open, each with its window's
// placement and view.
#include "kelo/shell/gui/MainFrame.h"

#include "kelo/base/IniStore.h"
#include "kelo/editing/canvas/KelodrawView.h"
#include "kelo/shell/Application.h"
#include "kelo/shell/gui/ImageWindow.h"
#include "kelo/shell/gui/LayerWindow.h"
#include "kelo/shell/gui/PositionWindow.h"
#include "kelo/shell/gui/WindowLayout.h"

#include <QFileInfo>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollBar>
#include <QTimer>

#include <algorithm>

namespace kelo {

void MainFrame::startUp(const QString& commandLineFile) {
    SettingsStore* s = settings();
    if (s) windowLayout_->restoreFrame(*s);
    windowLayout_->showFrame();
    if (s) windowLayout_->restoreToolWindows(*s);
    commands_.refresh();
    if (s && options_.enable_save_opened_wnd) {
        // Each listed file through the ordinary open path (a missing one is
        // reported there and the others still open).
        QPointer<ImageWindow> active;
        for (const OpenedWindow& w : readOpenedWindows(*s)) {
            pendingWindow_ = w;
            reopened_ = nullptr;
            openFile(QString::fromStdString(w.filename));
            pendingWindow_.reset();
            if (w.active && reopened_) active = reopened_;
        }
        if (active) {
            mdi_->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(active->parentWidget()));
            layerWindow_->list()->verticalScrollBar()->setValue(active->layerScrollY);
        }
    }
    if (!commandLineFile.isEmpty()) openFile(commandLineFile);
}

OpenedWindow MainFrame::captureWindow(ImageWindow* image) const {
    OpenedWindow w;
    auto* sub = qobject_cast<QMdiSubWindow*>(image->parentWidget());
    const CKelodrawDoc& doc = image->document();
    const CKelodrawView& view = image->view();
    w.filename = doc.path;
    w.showCommand = sub->isMinimized() ? kShowMinimised : sub->isMaximized() ? kShowMaximised : kShowNormal;
    const QRect r = sub->geometry();
    w.normal = {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
    w.zoom = view.zoomIndex();
    w.scrollX = view.scrollX();
    w.scrollY = view.scrollY();
    w.grid = view.gridVisible();
    w.layerShowType = view.layerShowType();
    w.layerNum = doc.editLayer;
    w.col1 = doc.paletteState.drawingColour;
    w.col2 = doc.paletteState.backgroundColour;
    w.selCol = doc.paletteState.currentEntry;
    w.active = image == activeImage();
    w.position = image->positionState;
    w.layerScrollY = w.active ? layerWindow_->list()->verticalScrollBar()->value() : image->layerScrollY;
    return w;
}

void MainFrame::applyPendingWindow(ImageWindow* image, QMdiSubWindow* sub) {
    if (!pendingWindow_ || reopened_) return;  // only the first document of the file
    const OpenedWindow& w = *pendingWindow_;
    reopened_ = image;
    CKelodrawDoc& doc = image->document();
    CKelodrawView& view = image->view();
    doc.paletteState.drawingColour = std::uint8_t(w.col1);
    doc.paletteState.backgroundColour = std::uint8_t(w.col2);
    doc.paletteState.currentEntry = std::uint8_t(w.selCol);
    view.setLayerShowType(std::clamp(w.layerShowType, 0, 5));
    view.setEditLayer(std::clamp(w.layerNum, 0, doc.layerCount - 1));
    view.setGridVisible(w.grid);
    view.setZoomIndex(std::clamp(w.zoom, 0, 10));
    image->positionState = w.position;
    positionWindow_->imageStateChanged(image);
    image->layerScrollY = w.layerScrollY;
    if (w.showCommand == kShowMaximised) {
        sub->showMaximized();
    } else {
        sub->showNormal();
        if (w.normal.width() > 0 && w.normal.height() > 0)
            sub->setGeometry(w.normal.left, w.normal.top, w.normal.width(), w.normal.height());
        if (w.showCommand == kShowMinimised) sub->showMinimized();
    }
    image->layersChanged();
    // The scroll position once the canvas has its new size.
    const int x = w.scrollX, y = w.scrollY;
    QTimer::singleShot(0, image, [image, x, y] { image->view().setScroll(x, y); });
}

void MainFrame::saveSession() {
    SettingsStore* s = settings();
    if (!s) return;
    IniStore::WriteBatch batch(s);
    windowLayout_->save(*s);
    gridPresets_.save(*s);
    if (options_.enable_save_opened_wnd) {
        OpenedWindowList list(*s);
        for (QMdiSubWindow* sub : mdi_->subWindowList(QMdiArea::CreationOrder)) {
            auto* image = qobject_cast<ImageWindow*>(sub->widget());
            if (!image || image->document().path.empty()) continue;  // untitled
            if (!QFileInfo::exists(QString::fromStdString(image->document().path))) continue;
            list.append(captureWindow(image));
        }
    }
}

} // namespace kelo
