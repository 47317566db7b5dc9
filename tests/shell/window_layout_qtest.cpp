// The places of the main window, its bars and tool windows, saved at exit
// and found again at the next start.
#include "kelo/editing/DrawingState.h"
#include "kelo/palette/gui/CPaletteDlg.h"
#include "kelo/shell/Application.h"
#include "kelo/shell/gui/MainFrame.h"
#include "kelo/shell/gui/WindowLayout.h"
#include "shell/MemoryStore.h"

#include <QAction>
#include <QDockWidget>
#include <QGuiApplication>
#include <QScreen>
#include <QStatusBar>
#include <QToolBar>
#include <QtTest>

using namespace kelo;

namespace {

QDockWidget* dock(MainFrame& frame, const char* name) { return frame.findChild<QDockWidget*>(name); }
QToolBar* bar(MainFrame& frame, const char* name) { return frame.findChild<QToolBar*>(name); }

std::string screenSize() {
    const QSize s = QGuiApplication::primaryScreen()->size();
    return std::to_string(s.width()) + "x" + std::to_string(s.height());
}

// The settings of one test, kept in memory, and the runs of the editor's main window on them.
struct Runs {
    test::MemoryStore store;
    Options options;
    DrawingState state{options};
    Runs() { setSettings(&store); }
    ~Runs() { setSettings(nullptr); }
    std::unique_ptr<MainFrame> start() {
        auto frame = std::make_unique<MainFrame>(options, state);
        frame->startUp({});
        return frame;
    }
};

// Arranges a frame the way a user might leave it, then closes it.
void arrangeAndClose(Runs& runs) {
    auto started = runs.start();
    MainFrame& frame = *started;
    QVERIFY(frame.paletteWindow()->isVisible());  // shown by default
    QVERIFY(dock(frame, "LayDlg")->isHidden());
    frame.setGeometry(50, 40, 700, 500);
    dock(frame, "HstDlg")->show();
    QDockWidget* layers = dock(frame, "LayDlg");
    layers->setFloating(true);
    layers->show();
    layers->setGeometry(400, 300, 211, 280);
    frame.paletteWindow()->move(120, 90);
    bar(frame, "Torn")->hide();
    frame.commands().find("ID_VIEW_STATUS_BAR")->trigger();
    QVERIFY(frame.statusBar()->isHidden());
    QVERIFY(frame.close());
}

} // namespace

class WindowLayoutTest : public QObject {
    Q_OBJECT
private slots:
    void theWindowsAreFoundWhereTheyWereLeft() {
        Runs runs;
        test::MemoryStore& store = runs.store;
        arrangeAndClose(runs);
        QCOMPARE(store.readInt("WinState\\MainFrm", "7", -1), 50);
        QCOMPARE(store.readInt("WinState\\MainFrm", "10", -1), 540);
        QCOMPARE(store.readInt("WinState\\LayDlg", "3", -1), 0);  // floating
        QCOMPARE(store.readInt("WinState\\HstDlg", "3", -1), 2);  // docked right
        QCOMPARE(store.readInt("WinState\\StatusBar", "show", -1), 0);
        QCOMPARE(store.readInt("BarState\\Torn", "3", -1) >> 24, 0);

        auto started = runs.start();
        MainFrame& frame = *started;
        QCOMPARE(frame.geometry(), QRect(50, 40, 700, 500));
        QDockWidget* layers = dock(frame, "LayDlg");
        QVERIFY(layers->isVisible());
        QVERIFY(layers->isFloating());
        QCOMPARE(layers->geometry(), QRect(400, 300, 211, 280));
        QVERIFY(dock(frame, "HstDlg")->isVisible());
        QVERIFY(!dock(frame, "HstDlg")->isFloating());
        QCOMPARE(frame.dockWidgetArea(dock(frame, "HstDlg")), Qt::RightDockWidgetArea);
        QCOMPARE(frame.paletteWindow()->pos(), QPoint(120, 90));
        QVERIFY(bar(frame, "Torn")->isHidden());
        QVERIFY(!bar(frame, "OptionBar")->isHidden());
        QVERIFY(frame.statusBar()->isHidden());
        frame.commands().refresh();
        QVERIFY(!frame.commands().find("ID_VIEW_STATUS_BAR")->isChecked());
    }

    // Without the main window's own layout description, the bar records
    // alone dock the bars at their sides in their order.
    void theBarRecordsAlonePlaceTheBars() {
        Runs runs;
        writeBarRecord(runs.store, "BarState\\Torn", {0, 500, kDockBottom, false, 1, true});
        writeBarRecord(runs.store, "BarState\\LayerBar", {300, 500, kDockBottom, false, 1, true});
        writeBarRecord(runs.store, "BarState\\OptionBar", {0, 0, kDockTop, false, 1, false});
        auto started = runs.start();
        MainFrame& frame = *started;
        QCOMPARE(frame.toolBarArea(bar(frame, "Torn")), Qt::BottomToolBarArea);
        QCOMPARE(frame.toolBarArea(bar(frame, "LayerBar")), Qt::BottomToolBarArea);
        QVERIFY(bar(frame, "Torn")->geometry().left() < bar(frame, "LayerBar")->geometry().left());
        QVERIFY(bar(frame, "OptionBar")->isHidden());
        QCOMPARE(frame.toolBarArea(bar(frame, "ToolPalette")), Qt::LeftToolBarArea);  // no record: as made
    }

    void aLayoutSavedAtAnotherScreenSizeIsNotUsed() {
        Runs runs;
        test::MemoryStore& store = runs.store;
        runs.options.m_bSaveWindowEverySize = true;
        // Left at 640 × 480: the history window floating and visible.
        WindowRecord other;
        other.visible = true;
        other.normal = {10, 10, 210, 310};
        writeWindowRecord(store, "WinState\\640x480\\HstDlg", other);
        writeWindowRecord(store, "WinState\\640x480\\ColorPal", WindowRecord{});
        store.writeInt("WinState\\640x480\\StatusBar", "show", 0);
        {
            auto started = runs.start();
            MainFrame& frame = *started;
            QVERIFY(dock(frame, "HstDlg")->isHidden());  // the defaults
            QVERIFY(frame.paletteWindow()->isVisible());
            QVERIFY(!frame.statusBar()->isHidden());
            dock(frame, "LayDlg")->show();
            QVERIFY(frame.close());
        }
        const std::string here = "WinState\\" + screenSize() + "\\LayDlg";
        QCOMPARE(store.readInt(here, "11", 0), 0x101);
        QVERIFY(!store.has("WinState\\LayDlg", "11"));
        // The same screen size finds it again.
        QVERIFY(dock(*runs.start(), "LayDlg")->isVisible());
    }

    void withoutSavedWindowStatusEverythingStartsFromTheDefaults() {
        Runs runs;
        arrangeAndClose(runs);
        runs.options.enable_save_window_status = false;
        auto started = runs.start();
        MainFrame& frame = *started;
        QCOMPARE(frame.geometry(), QRect(50, 40, 700, 500));  // the frame's own place is kept
        QVERIFY(dock(frame, "LayDlg")->isHidden());
        QVERIFY(!bar(frame, "Torn")->isHidden());
        QVERIFY(!frame.statusBar()->isHidden());
        QVERIFY(frame.paletteWindow()->isVisible());
    }

    // Shown for the first time, a docked tool window takes its default width.
    void aDockedWindowFirstShownTakesItsDefaultSize() {
        Runs runs;
        auto started = runs.start();
        MainFrame& frame = *started;
        dock(frame, "LayDlg")->show();
        QTRY_COMPARE(dock(frame, "LayDlg")->width(), 211);
    }

    void floatingWindowsComeBackInside() {
        Runs runs;
        auto started = runs.start();
        MainFrame& frame = *started;
        QDockWidget* layers = dock(frame, "LayDlg");
        layers->setFloating(true);
        layers->show();
        layers->move(700, 550);
        frame.commands().find("ID_MENU_SHOW_BAR_INSIDE")->trigger();
        QCOMPARE(layers->pos(), QGuiApplication::primaryScreen()->availableGeometry().topLeft());
    }

    // A tool window registered after the start-up gets its record at once.
    void aLateToolWindowFindsItsRecord() {
        Runs runs;
        WindowRecord r;
        r.visible = true;
        r.normal = {30, 60, 350, 380};
        writeWindowRecord(runs.store, "WinState\\PosDlg", r);
        auto started = runs.start();
        MainFrame& frame = *started;
        auto* late = new QDockWidget("pos", &frame);
        frame.addDockWidget(Qt::RightDockWidgetArea, late);
        frame.windowLayout().addToolWindow({"PosDlg", late, QSize(320, 320), false});
        QVERIFY(late->isVisible());
        QVERIFY(late->isFloating());
        QCOMPARE(late->geometry(), QRect(30, 60, 320, 320));
    }
};

QTEST_MAIN(WindowLayoutTest)
#include "window_layout_qtest.moc"
