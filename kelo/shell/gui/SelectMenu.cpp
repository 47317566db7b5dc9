// The selection menu: select-all commands, the arrow-key moves, deselect,
// remove, delete, invert, outline, grow, shrink, mask, background swap, draw,
// continuous draw and the colour-range window; and the image window's
// context menu over a selection (with a paste at the pointer).
#include "kelo/shell/gui/MainFrame.h"

#include "kelo/editing/canvas/KelodrawView.h"
#include "kelo/editing/gui/ColourListWindow.h"
#include "kelo/editing/selection/ViewSelection.h"
#include "kelo/shell/gui/ImageWindow.h"

#include <QAction>
#include <QMenu>

namespace kelo {

void MainFrame::buildSelectMenu(QMenu* menu) {
    auto selection = [this]() -> ViewSelection* {
        ImageWindow* image = activeImage();
        return image ? &image->view().selection() : nullptr;
    };
    // A command on the active image's selection; `needsSelection`: only while one exists.
    auto add = [&](const char* name, const char* caption, bool needsSelection,
                   std::function<bool(ViewSelection&)> run) {
        QAction* a = commands_.add(name, caption, [this, selection, run] {
            if (ViewSelection* s = selection(); s && run(*s)) activeImage()->updateTitle();
            refreshTools();
        });
        commands_.enabledWhen(a, [selection, needsSelection] {
            ViewSelection* s = selection();
            return s && (!needsSelection || s->exists());
        });
        menu->addAction(a);
        return a;
    };
    add("ID_MENU_SELECT_ALL", "全てを選択(&A)", false, [](ViewSelection& s) { return s.selectAll(); });
    add("ID_MENU_SELECT_ALL_BGEXCEPT", "背景色以外を全て選択", false,
        [](ViewSelection& s) { return s.selectBackground(true); });
    add("ID_MENU_SELECT_ALL_BGONLY", "背景色を全て選択", false, [](ViewSelection& s) { return s.selectBackground(false); });
    menu->addSeparator();
    add("ID_MENU_SELECTED_CANCEL", "選択範囲解除(&D)", true, [](ViewSelection& s) { return s.deselect(); });
    add("ID_MENU_OUT", "選択範囲除去", true, [](ViewSelection& s) { return s.remove(); })
        ->setStatusTip(QString::fromUtf8("選択範囲を除去します"));
    add("ID_MENU_DELETE", "削除", false, [](ViewSelection& s) { return s.deleteSelected(); });
    add("ID_MENU_SELECTED_FLIP", "選択範囲の反転", false, [](ViewSelection& s) { return s.invert(); });
    add("ID_MENU_SELECTED_OUTLINE", "選択範囲の縁取り", true, [](ViewSelection& s) { return s.outline(); });
    add("ID_MENU_SELECTED_OUTLINE_INC", "選択範囲の拡張", true, [](ViewSelection& s) { return s.grow(); });
    add("ID_MENU_SELECTED_OUTLINE_DEC", "選択範囲の縮小", true, [](ViewSelection& s) { return s.shrink(); });
    menu->addSeparator();
    add("ID_MENU_MASK", "マスク作成", false, [](ViewSelection& s) { return s.mask(); })
        ->setStatusTip(QString::fromUtf8("白黒のマスクを作成します"));
    add("ID_MENU_SBGSWAP", "背景データと交換", true, [](ViewSelection& s) { return s.backgroundSwap(); });
    add("ID_MENU_DRAW", "選択範囲描画", true, [](ViewSelection& s) { return s.draw(); })
        ->setStatusTip(QString::fromUtf8("選択範囲の内容を、選択範囲の背景に書き込みます"));
    add("ID_MENU_DRAW_CONT", "選択範囲連続描画", true, [](ViewSelection& s) { return s.beginContinuousDraw(); });
    menu->addSeparator();
    // The arrow-key moves: in the table of commands (their keys), not shown in the menu.
    const struct {
        const char* name;
        int dx, dy;
    } moves[] = {{"ID_MENU_SELECTED_MOVE_UP", 0, -1},
                 {"ID_MENU_SELECTED_MOVE_DOWN", 0, 1},
                 {"ID_MENU_SELECTED_MOVE_LEFT", -1, 0},
                 {"ID_MENU_SELECTED_MOVE_RIGHT", 1, 0}};
    for (const auto& m : moves) {
        QAction* a = add(m.name, m.name, true, [dx = m.dx, dy = m.dy](ViewSelection& s) { return s.moveBy(dx, dy); });
        menu->removeAction(a);
        addAction(a);  // reachable by its key
    }

    auto* colours = new ColourListWindow(reporter_, this);
    colours->setWindowFlag(Qt::Tool);
    colours->setObjectName("ColourListWindow");
    colours->target = selection;
    colours->palette = [this]() -> const PaletteEntry* {
        ImageWindow* image = activeImage();
        return image ? image->document().palette.data() : nullptr;
    };
    connect(colours, &ColourListWindow::selectionChanged, this, [this] {
        if (ImageWindow* image = activeImage()) image->updateTitle();
        refreshTools();
    });
    QAction* window = commands_.add("ID_MENU_SELECT_COLOR_WIN", "範囲色指定ウィンドウ", [colours] {
        colours->show();
        colours->raise();
        colours->update();
    });
    window->setStatusTip(QString::fromUtf8("複数の色を指定し、それらの色（範囲）を一気に選択します"));
    menu->addAction(window);
    add("ID_MENU_SELECT_COLOR_WIN_NEW", "上で指定した色を新規選択", false,
        [](ViewSelection& s) { return s.selectColours(0); });
    menu->addSeparator();
    buildTransformItems(menu);
}

void MainFrame::showSelectionMenu(const QPoint& globalPosition) {
    QMenu menu(this);
    const char* const names[] = {"ID_MENU_SELECTED_CANCEL", "ID_MENU_OUT", "ID_MENU_DELETE", nullptr,
                             "ID_MENU_SELECTED_FLIP", "ID_MENU_SELECTED_OUTLINE", "ID_MENU_SELECTED_OUTLINE_INC",
                             "ID_MENU_SELECTED_OUTLINE_DEC", nullptr, "ID_MENU_MASK", "ID_MENU_SBGSWAP",
                             "ID_MENU_DRAW", "ID_MENU_DRAW_CONT", nullptr, "ID_MENU_SELECT_ALL"};
    for (const char* name : names) {
        if (!name) {
            menu.addSeparator();
        } else if (QAction* a = commands_.find(name)) {
            menu.addAction(a);
        }
    }
    menu.addSeparator();
    addTransformItems(&menu);
    addEffectItems(menu.addMenu(QString::fromUtf8("特殊効果(&E)")));
    // A paste from here lands at the pointer.
    menu.addSeparator();
    QAction* paste = menu.addAction(QString::fromUtf8("貼り付け(&P)"));
    paste->setEnabled(activeImage() != nullptr);
    connect(paste, &QAction::triggered, this, [this] {
        PasteRequest request;
        request.place = PastePlace::Pointer;
        runGuarded("ID_MENU_PASTE2", [&] { pasteIntoImage(request); });
    });
    commands_.refresh();
    menu.exec(globalPosition);
}

} // namespace kelo
