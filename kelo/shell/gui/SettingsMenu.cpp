// The Settings menu: the shortcut keys and the grid and edit-unit presets.
#include "kelo/shell/gui/MainFrame.h"

#include "kelo/shell/Application.h"
#include "kelo/shell/gui/GridPresetsDialog.h"
#include "kelo/shell/gui/ImageWindow.h"
#include "kelo/shell/gui/ShortcutKeyDialog.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace kelo {

void MainFrame::buildSettingsMenu(QMenu* menu) {
    menu->addAction(commands_.add("ID_MENU_ACCELKEY", "ショートカットキーの設定(&K)...", [this] { editShortcutKeys(); }));
    menu->addSeparator();
    QMenu* presets = menu->addMenu(QString::fromUtf8("ｸﾞﾘｯﾄﾞ＆編集単位の一発変更(&G)"));
    QList<QAction*> items;
    for (int i = 0; i < GridPresets::kCount; ++i) {
        const std::string name = "ID_MENU_GRIDUNIT_" + std::to_string(i);
        QAction* a = commands_.add(name, "", [this, i] { applyGridPreset(i); });
        commands_.enabledWhen(a, [this, i] { return gridPresets_[i].used; });
        commands_.checkedWhen(a, [this, i] { return gridPresets_.isCurrent(i, options_); });
        presets->addAction(a);
        items.append(a);
    }
    const auto updateTexts = [this, items] {
        for (int i = 0; i < GridPresets::kCount; ++i)
            items[i]->setText(QString::fromStdString(gridPresets_.menuText(i)));
    };
    updateTexts();
    connect(presets, &QMenu::aboutToShow, this, updateTexts);
    presets->addSeparator();
    presets->addAction(commands_.add("ID_MENU_GRIDUNIT_CONFIG", "設定(&S)...", [this] { editGridPresets(); }));
}

std::vector<QMenu*> MainFrame::mainMenus() const {
    std::vector<QMenu*> menus;
    for (QAction* a : menuBar()->actions())
        if (a->menu()) menus.push_back(a->menu());
    return menus;
}

void MainFrame::editShortcutKeys() {
    ShortcutKeyDialog dialog(shortcutKeys_, mainMenus(), reporter_, this);
    if (dialog.exec() != QDialog::Accepted) return;
    if (SettingsStore* s = settings()) shortcutKeys_.save(*s);
    commands_.applyShortcutKeys();
}

void MainFrame::applyGridPreset(int index) {
    if (!gridPresets_[index].used) return;
    reporter_.status(gridPresets_.apply(index, options_));
    for (ImageWindow* image : images()) image->repaintAll();
    commands_.refresh();
}

void MainFrame::editGridPresets() {
    const GridUnitPreset current{true, options_.grid_big_x, options_.grid_big_y, std::uint16_t(options_.eux),
                                 std::uint16_t(options_.euy)};
    GridPresetsDialog dialog(gridPresets_, current, this);
    if (dialog.exec() != QDialog::Accepted) return;
    gridPresets_ = dialog.values();
    if (SettingsStore* s = settings()) gridPresets_.save(*s);
}

} // namespace kelo
