// The Edit menu: undo and redo.
#include "kelo/shell/gui/MainFrame.h"

#include "kelo/editing/canvas/KelodrawView.h"
#include "kelo/editing/history/CBackup.h"
#include "kelo/editing/history/UndoMenu.h"
#include "kelo/shell/gui/ImageWindow.h"

#include <QAction>
#include <QMenu>

namespace kelo {
namespace {
QString fromUtf8(const std::string& s) { return QString::fromStdString(s); }
} // namespace

void MainFrame::buildEditMenu(QMenu* edit) {
    QAction* undoAction = commands_.add("ID_EDIT_UNDO", "元に戻す(&U)", [this] { undo(); });
    edit->addAction(undoAction);
    QAction* redoAction = commands_.add("ID_EDIT_REDO", "やり直す(&R)", [this] { redo(); });
    edit->addAction(redoAction);
    connect(edit, &QMenu::aboutToShow, this, &MainFrame::updateUndoItems);
}

void MainFrame::undo() {
    ImageWindow* image = activeImage();
    if (!image) return;
    if (image->history().undo()) image->updateTitle();
    refreshTools();
}

void MainFrame::redo() {
    ImageWindow* image = activeImage();
    if (!image) return;
    if (image->history().redo()) image->updateTitle();
    refreshTools();
}

void MainFrame::updateUndoItems() {
    ImageWindow* image = activeImage();
    CanvasBusyState busy;
    if (image) {
        busy.continuousDrawing = image->continuousDrawing();
        busy.lineChainOpen = image->view().lineChainOpen();
        busy.bezierOpen = image->view().bezierOpen();
        busy.polygonSelecting = image->view().polygonSelecting();
    }
    const UndoMenuState s = undoMenuState(image ? &image->history() : nullptr, busy);
    commands_.find("ID_EDIT_UNDO")->setText(fromUtf8(s.undoText));
    commands_.find("ID_EDIT_REDO")->setText(fromUtf8(s.redoText));
    // The toolbar buttons show the action alone; the kind name is in their tooltip.
    commands_.find("ID_EDIT_UNDO")->setIconText(QString::fromUtf8("元に戻す"));
    commands_.find("ID_EDIT_REDO")->setIconText(QString::fromUtf8("やり直す"));
    commands_.find("ID_EDIT_UNDO")->setToolTip(fromUtf8(s.undoText).replace("&", "").replace('\t', ' '));
    commands_.find("ID_EDIT_REDO")->setToolTip(fromUtf8(s.redoText).replace("&", "").replace('\t', ' '));
    commands_.find("ID_EDIT_UNDO")->setEnabled(s.undoEnabled);
    commands_.find("ID_EDIT_REDO")->setEnabled(s.redoEnabled);
}

} // namespace kelo
