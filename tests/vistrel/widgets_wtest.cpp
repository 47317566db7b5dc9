// The magnifier's widgets without a display: menus built from menu files and
// the function chooser.
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTest>

#include "vistrel/NamedPositions.h"
#include "vistrel/Operations.h"
#include "vistrel/gui/FunctionChooser.h"
#include "vistrel/gui/MenuPopup.h"

namespace vistrel {

class WidgetsTest : public QObject {
    Q_OBJECT
private slots:
    void menusShowChecksTheDefaultAndDisabledItems() {
        std::vector<MenuItem> items(5);
        items[0] = {"表示", MenuItem::Type::Function, false, {0x107, kSwitchOn}, {}};
        items[1] = {"倍率", MenuItem::Type::Submenu, true, {}, {}};
        items[1].children = {{"200%", MenuItem::Type::Function, true, {0x31F, 200}, {}},
                             {"300%", MenuItem::Type::Function, false, {0x31F, 300}, {}}};
        items[2] = {"-", MenuItem::Type::Separator, false, {}, {}};
        items[3] = {"(なし)", MenuItem::Type::Disabled, false, {}, {}};
        items[4] = {"終了(&X)", MenuItem::Type::Function, false, {0x001, 0}, {}};
        LupeSettings s;
        s.flags = kFlagVisible;
        QMenu menu;
        buildMenu(menu, items, s);
        const QList<QAction*> actions = menu.actions();
        QCOMPARE(actions.size(), 5);
        QVERIFY(actions[0]->isChecked());
        QVERIFY(actions[1]->menu());
        QVERIFY(actions[1]->font().bold());
        const QList<QAction*> zoom = actions[1]->menu()->actions();
        QVERIFY(zoom[0]->isChecked());
        QVERIFY(zoom[0]->font().bold());
        QVERIFY(!zoom[1]->isChecked());
        QVERIFY(actions[2]->isSeparator());
        QVERIFY(!actions[3]->isEnabled());
        QCOMPARE(actions[4]->text(), QStringLiteral("終了(&X)"));
        QVERIFY(!actions[4]->isChecked());
    }

    void theChooserGivesBackEveryKindOfCall() {
        FunctionChooser chooser;
        const FunctionCall calls[] = {{0x001, 0},       {0x107, kSwitchOff}, {0x126, kSwitchToggle}, {0x20F, 1},
                                      {0x31F, 300},     {0x420, -25},        {0x511, *positionValue("W_RO-W_BO")},
                                      {0x31E, -1},      {0, 0}};
        for (const FunctionCall& c : calls) {
            chooser.setCall(c);
            QCOMPARE(chooser.call(), c);
        }
    }
};

} // namespace vistrel

QTEST_MAIN(vistrel::WidgetsTest)
#include "widgets_wtest.moc"
