// The Window menu: the tool windows and the arrangement of the image windows.
#include "kelo/shell/gui/MainFrame.h"

#include "kelo/palette/gui/CPaletteDlg.h"

#include <QAction>
#include <QDockWidget>
#include <QMdiArea>
#include <QMenu>

namespace kelo {

void MainFrame::buildWindowMenu(QMenu* window) {
    QAction* layers = commands_.adopt("ID_MENU_SHOW_LAYER_DLG", layerDock_->toggleViewAction());
    layers->setText(QString::fromUtf8("レイヤ管理(&L)"));
    window->addAction(layers);
    QAction* history = commands_.adopt("ID_MENU_SHOW_HISTORY", historyDock_->toggleViewAction());
    history->setText(QString::fromUtf8("履歴(&H)"));
    window->addAction(history);
    QAction* palette = commands_.addToggle("ID_SHOWPAL", "カラーパレット(&P)",
                                           [this](bool on) { paletteWindow_->setVisible(on); });
    commands_.checkedWhen(palette, [this] { return paletteWindow_->isVisible(); });
    window->addAction(palette);
    window->addSeparator();
    window->addAction(commands_.add("ID_WINDOW_CASCADE", "重ねて表示(&C)", [this] { mdi_->cascadeSubWindows(); }));
    window->addAction(commands_.add("ID_WINDOW_TILE_HORZ", "並べて表示(&T)", [this] { mdi_->tileSubWindows(); }));
}

} // namespace kelo
