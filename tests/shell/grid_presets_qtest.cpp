// The grid and edit-unit presets in the main window's menu and their dialog.
#include "kelo/editing/DrawingState.h"
#include "kelo/shell/gui/GridPresetsDialog.h"
#include "kelo/shell/gui/MainFrame.h"

#include <QAction>
#include <QCheckBox>
#include <QMenu>
#include <QSpinBox>
#include <QStatusBar>
#include <QtTest>

using namespace kelo;

class GridPresetsTest : public QObject {
    Q_OBJECT
private slots:
    void aPresetSetsTheGridAndEditUnitFromTheMenu() {
        Options options;
        DrawingState state(options);
        MainFrame frame(options, state);
        frame.gridPresets()[4] = {true, 32, 16, 8, 8};
        QMenu* presets = nullptr;
        for (QObject* o : frame.commands().find("ID_MENU_GRIDUNIT_4")->associatedObjects())
            if (auto* menu = qobject_cast<QMenu*>(o)) presets = menu;
        QVERIFY(presets);
        emit presets->aboutToShow();
        QAction* four = frame.commands().find("ID_MENU_GRIDUNIT_4");
        QCOMPARE(four->text(), QString::fromUtf8("ｸﾞﾘｯﾄﾞ ：32 x 16  編集単位：8 x 8 (&4)"));
        QCOMPARE(frame.commands().find("ID_MENU_GRIDUNIT_0")->text(), QString::fromUtf8("未使用"));
        QVERIFY(!frame.commands().find("ID_MENU_GRIDUNIT_0")->isEnabled());
        QVERIFY(four->isEnabled());
        QVERIFY(!four->isChecked());

        four->trigger();
        QCOMPARE(int(options.grid_big_x), 32);
        QCOMPARE(int(options.grid_big_y), 16);
        QCOMPARE(options.eux, 8);
        QCOMPARE(frame.statusBar()->currentMessage(),
                 QString::fromUtf8("ｸﾞﾘｯﾄﾞ：32 x 16  編集単位：8 x 8  に設定しました"));
        emit presets->aboutToShow();
        QVERIFY(four->isChecked());
    }

    void theDialogEditsEveryPreset() {
        GridPresets presets;
        presets[1] = {true, 10, 20, 30, 40};
        GridPresetsDialog dialog(presets, {true, 16, 16, 4, 2});
        QCOMPARE(dialog.sizeBox(1, 3)->value(), 40);
        QVERIFY(dialog.usedBox(1)->isChecked());
        QVERIFY(!dialog.usedBox(2)->isChecked());
        dialog.usedBox(1)->setChecked(false);
        dialog.sizeBox(9, 0)->setValue(64);
        dialog.usedBox(9)->setChecked(true);
        const GridPresets values = dialog.values();
        QVERIFY(!values[1].used);
        QCOMPARE(int(values[1].gridY), 20);
        QVERIFY(values[9].used);
        QCOMPARE(int(values[9].gridX), 64);
        QCOMPARE(int(values[9].unitX), 1);
    }
};

QTEST_MAIN(GridPresetsTest)
#include "grid_presets_qtest.moc"
