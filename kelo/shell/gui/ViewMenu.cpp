// The View menu: zoom, grid, canvas size, the bars and the options dialog.
#include "kelo/shell/gui/MainFrame.h"

#include "kelo/editing/canvas/KelodrawView.h"
#include "kelo/editing/gui/CanvasWidget.h"
#include "kelo/editing/gui/DrawingBars.h"
#include "kelo/editing/history/CBackup.h"
#include "kelo/shell/Application.h"
#include "kelo/shell/gui/ImageWindow.h"
#include "kelo/shell/gui/WindowLayout.h"
#include "kelo/shell/gui/OptionsDialog.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QStatusBar>
#include <QToolBar>

namespace kelo {

void MainFrame::buildViewMenu(QMenu* view) {
    struct Zoom {
        const char* name;
        const char* text;
    };
    constexpr Zoom kZooms[11] = {{"ID_MENU_ZOOM_1", "等倍(&1)"}, {"ID_MENU_ZOOM_2", "2倍(&2)"},
                                 {"ID_MENU_ZOOM_3", "3倍(&3)"},  {"ID_MENU_ZOOM_4", "4倍(&4)"},
                                 {"ID_MENU_ZOOM_6", "6倍(&6)"},  {"ID_MENU_ZOOM_8", "8倍(&8)"},
                                 {"ID_MENU_ZOOM_12", "12倍"},    {"ID_MENU_ZOOM_16", "16倍"},
                                 {"ID_MENU_ZOOM_20", "20倍"},    {"ID_MENU_ZOOM_24", "24倍"},
                                 {"ID_MENU_ZOOM_32", "32倍"}};
    const auto hasImage = [this] { return activeImage() != nullptr; };
    // A command of the active image's view.
    const auto viewCommand = [this](int id) {
        return [this, id] {
            if (ImageWindow* image = activeImage()) image->view().onCommand(id);
        };
    };
    QMenu* zoom = view->addMenu(QString::fromUtf8("ズーム(&Z)"));
    auto* zoomGroup = new QActionGroup(this);
    for (int i = 0; i < 11; ++i) {
        QAction* a = commands_.add(kZooms[i].name, kZooms[i].text, viewCommand(ID_MENU_ZOOM_1 + i));
        commands_.enabledWhen(a, hasImage);
        commands_.checkedWhen(a, [this, i] { return activeImage() && activeImage()->view().zoomIndex() == i; });
        zoomGroup->addAction(a);
        zoom->addAction(a);
    }
    zoom->addSeparator();
    QAction* in = commands_.add("ID_MENU_ZOOM_IN", "拡大(&I)", viewCommand(ID_MENU_ZOOM_IN));
    zoom->addAction(in);
    QAction* out = commands_.add("ID_MENU_ZOOM_OUT", "縮小(&O)", viewCommand(ID_MENU_ZOOM_OUT));
    zoom->addAction(out);

    QAction* grid = commands_.add("ID_ENABLE_GRID", "グリッド(&G)", [this] {
        if (ImageWindow* image = activeImage()) image->view().setGridVisible(!image->view().gridVisible());
    });
    commands_.checkedWhen(grid, [this] { return activeImage() && activeImage()->view().gridVisible(); });
    view->addAction(grid);
    view->addSeparator();
    view->addAction(commands_.add("ID_MENU_CHANGE_SIZE", "ｷｬﾝﾊﾞｽの大きさ変更(&C)...", [this] {
        if (ImageWindow* image = activeImage())
            if (runCanvasSizeDialog(this, image->view())) image->layersChanged();
    }));
    view->addSeparator();
    view->addAction(commands_.add("ID_VIEW_OPTION", "ｵﾌﾟｼｮﾝ(&O)...", [this] { showOptionsDialog(); }));
}

void MainFrame::showOptionsDialog() {
    OptionsDialog dialog(options_, settings(), this);
    if (rescanPlugins) dialog.setPluginRescan(rescanPlugins);
    connect(&dialog, &OptionsDialog::optionsChanged, this, &MainFrame::applyOptions);
    dialog.exec();
}

void MainFrame::applyOptions(const QStringList& keys) {
    if (keys == QStringList{"m_nOptionCurSel"}) return;  // only the page shown
    if (keys.contains("show_lastfile")) recentFiles_.setCapacity(options_.show_lastfile);
    for (ImageWindow* image : images()) {
        if (keys.contains("backup_use")) image->history().setBackupUse(options_.backup_use);
        if (keys.contains("enable_scroll_center")) {
            CKelodrawView& v = image->view();
            v.setScroll(v.scrollX(), v.scrollY());
            image->canvas()->scrollStateChanged();
        }
        // Margins, grids and their colours are read as the canvas paints.
        image->repaintAll();
    }
    emit optionsChanged(keys);
}

void MainFrame::addBarToggles(QMenu* view, QToolBar* mainBar) {
    struct Bar {
        const char* name;
        QToolBar* bar;
    };
    const Bar bars[] = {{"ID_VIEW_TOOLBAR", mainBar},
                        {"ID_SHOW_TOOL", toolPalette_},
                        {"ID_SHOW_PATTERN", torn_},
                        {"ID_SHOWOPT", optionBar_},
                        {"ID_MENU_SHOW_LAYERBAR", layerBar_}};
    view->addSeparator();
    for (const Bar& b : bars) view->addAction(commands_.adopt(b.name, b.bar->toggleViewAction()));
    QAction* status = commands_.addToggle("ID_VIEW_STATUS_BAR", "ステータスバー(&S)",
                                          [this](bool on) { statusBar()->setVisible(on); });
    commands_.checkedWhen(status, [this] { return !statusBar()->isHidden(); });
    view->addAction(status);
    view->addAction(commands_.add("ID_MENU_SHOW_BAR_INSIDE", "ﾂｰﾙﾊﾞｰを画面内に戻す(&I)",
                                  [this] { windowLayout_->moveFloatingInside(); }));
}

} // namespace kelo
