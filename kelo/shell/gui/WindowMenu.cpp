// The Window menu: the tool windows, the arrangement of the image windows and
// the list of open images, the active one checked.
#include "kelo/shell/gui/MainFrame.h"

#include "kelo/animation/gui/CAnmFrameChild.h"
#include "kelo/animation/gui/CAnmPlayerWindow.h"
#include "kelo/animation/gui/FramePropertiesWindow.h"
#include "kelo/palette/gui/CPaletteDlg.h"
#include "kelo/shell/gui/ImageWindow.h"
#include "kelo/shell/gui/PositionWindow.h"

#include <QAction>
#include <QDockWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>

namespace kelo {
namespace {
// Marks the menu's entries of the image list (rebuilt each time the menu opens).
constexpr const char* kWindowEntry = "imageWindowEntry";
} // namespace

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
    QAction* position = commands_.addToggle("ID_MENU_SHOW_POSITION_WINDOW", "ポジション(&O)",
                                            [this](bool on) { positionWindow_->setVisible(on); });
    commands_.checkedWhen(position, [this] { return positionWindow_->isVisible(); });
    window->addAction(position);
    QAction* frames = commands_.addToggle("ID_MENU_SHOW_ANIMATION_WINDOW", "アニメーション フレーム(&A)",
                                          [this](bool on) { animationFrames_->setVisible(on); });
    commands_.checkedWhen(frames, [this] { return animationFrames_->isVisible(); });
    window->addAction(frames);
    QAction* player = commands_.addToggle("ID_MENU_SHOW_ANIMATION_PLAYER", "アニメーション プレイヤ(&M)",
                                          [this](bool on) { animationPlayer_->setVisible(on); });
    commands_.checkedWhen(player, [this] { return animationPlayer_->isVisible(); });
    window->addAction(player);
    QAction* properties = commands_.addToggle("ID_MENU_SHOW_FRAME_PRORPATY", "フレーム プロパティ(&R)",
                                              [this](bool on) { animationFrames_->setPropertiesShown(on); });
    commands_.checkedWhen(properties, [this] { return animationFrames_->propertiesWindow()->isVisible(); });
    window->addAction(properties);
    window->addSeparator();
    const auto hasImage = [this] { return !mdi_->subWindowList().isEmpty(); };
    const auto imageCommand = [&](const char* name, const char* caption, std::function<void()> run) {
        QAction* a = commands_.add(name, caption, std::move(run));
        commands_.enabledWhen(a, hasImage);
        window->addAction(a);
    };
    imageCommand("ID_WINDOW_CASCADE", "重ねて表示(&C)", [this] { mdi_->cascadeSubWindows(); });
    imageCommand("ID_WINDOW_TILE_HORZ", "並べて表示(&T)", [this] { mdi_->tileSubWindows(); });
    imageCommand("ID_WINDOW_ARRANGE", "アイコンの整列(&A)", [this] { arrangeMinimisedImages(); });
    imageCommand("ID_WINDOW_BACK", "前のｳｨﾝﾄﾞｳ(&B)", [this] { mdi_->activatePreviousSubWindow(); });
    imageCommand("ID_WINDOW_NEXT", "次のｳｨﾝﾄﾞｳ(&N)", [this] { mdi_->activateNextSubWindow(); });
    imageCommand("ID_MENU_ALL_CLOSE", "全て閉じる(&A)", [this] { closeAllImages(); });

    // The open images, numbered in the order they were opened.
    QAction* listSeparator = window->addSeparator();
    connect(window, &QMenu::aboutToShow, this, [this, window, listSeparator] {
        for (QAction* a : window->actions())
            if (a->property(kWindowEntry).toBool()) delete a;
        const auto subs = mdi_->subWindowList();
        listSeparator->setVisible(!subs.isEmpty());
        QMdiSubWindow* active = mdi_->currentSubWindow();
        for (int i = 0; i < subs.size(); ++i) {
            auto* image = qobject_cast<ImageWindow*>(subs[i]->widget());
            if (!image) continue;
            const QString number = i < 9 ? QString("&%1 ").arg(i + 1) : QString("%1 ").arg(i + 1);
            auto* a = new QAction(number + image->windowTitle(), window);
            a->setCheckable(true);
            a->setChecked(subs[i] == active);
            QPointer<QMdiSubWindow> sub = subs[i];
            connect(a, &QAction::triggered, this, [this, sub] {
                if (!sub) return;
                if (sub->isMinimized()) sub->showNormal();
                mdi_->setActiveSubWindow(sub);
            });
            a->setProperty(kWindowEntry, true);
            window->addAction(a);
        }
    });
}

// Minimised image windows in a row along the bottom of the image area, left
// to right in the order they were opened, wrapping upwards when a row is full.
void MainFrame::arrangeMinimisedImages() {
    const QRect area = mdi_->viewport()->rect();
    int x = 0, y = area.bottom() + 1;
    int rowHeight = 0;
    for (QMdiSubWindow* sub : mdi_->subWindowList()) {
        if (!sub->isMinimized()) continue;
        const QSize size = sub->size();
        if (x > 0 && x + size.width() > area.width()) {
            x = 0;
            y -= rowHeight;
            rowHeight = 0;
        }
        rowHeight = std::max(rowHeight, size.height());
        sub->move(x, y - size.height());
        x += size.width();
    }
}

} // namespace kelo
