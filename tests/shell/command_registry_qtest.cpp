#include "kelo/base/Allocation.h"
#include "kelo/base/Reporter.h"
#include "kelo/shell/gui/CommandRegistry.h"

#include <QAction>
#include <QMenu>
#include <QtTest>

#include <new>

using namespace kelo;

class CommandRegistryTest : public QObject {
    Q_OBJECT
private slots:
    // A command that runs out of memory is reported and the program goes on.
    void aFailedAllocationInACommandIsReported() {
        RecordingReporter rep;
        setAllocationReporter(&rep);
        CommandRegistry commands(nullptr);
        int runs = 0;
        QAction* hungry = commands.add("ID_MENU_BLUR", "ぼかし(&B)", [&] {
            ++runs;
            throw std::bad_alloc();
        });
        hungry->trigger();
        hungry->trigger();
        setAllocationReporter(nullptr);
        QCOMPARE(runs, 2);
        QCOMPARE(int(rep.messages.size()), 2);
        QVERIFY(QString::fromStdString(rep.messages[0].text).startsWith(QString::fromUtf8("メモリ不足です")));
        QVERIFY(QString::fromStdString(rep.messages[0].text).endsWith("ID_MENU_BLUR"));
        QCOMPARE(QString::fromStdString(rep.messages[0].caption), QString("out of memory"));
    }

    void commandsAreFoundByNameAndKeepTheirStatesInStep() {
        CommandRegistry commands(nullptr);
        bool image = false, grid = false;
        QAction* zoom = commands.add("ID_MENU_ZOOM_1", "等倍(&1)", [] {});
        commands.enabledWhen(zoom, [&] { return image; });
        QAction* gridItem = commands.addToggle("ID_ENABLE_GRID", "グリッド(&G)", [&](bool on) { grid = on; });
        commands.checkedWhen(gridItem, [&] { return grid; });
        QCOMPARE(commands.find("ID_MENU_ZOOM_1"), zoom);
        QCOMPARE(commands.find("ID_MISSING"), static_cast<QAction*>(nullptr));
        QCOMPARE(zoom->text(), QString::fromUtf8("等倍(&1)"));

        QMenu menu;
        menu.addAction(zoom);
        commands.refreshOnShow(&menu);
        emit menu.aboutToShow();
        QVERIFY(!zoom->isEnabled());
        image = true;
        gridItem->trigger();
        QVERIFY(grid);
        commands.refresh();
        QVERIFY(zoom->isEnabled());
        QVERIFY(gridItem->isChecked());
        QCOMPARE(int(commands.all().size()), 2);
        QVERIFY_THROWS_EXCEPTION(std::logic_error, commands.add("ID_MENU_ZOOM_1", "x", [] {}));
    }
};

QTEST_MAIN(CommandRegistryTest)
#include "command_registry_qtest.moc"
