// Commands of the shortcut table that have no menu of their own elsewhere:
// saving every image, the display restrictions of the Layer menu, scrolling
// the active image and arranging minimised windows.
#include "kelo/document/FileDispatch.h"
#include "kelo/document/NativeFile.h"
#include "kelo/document/NewDocument.h"
#include "kelo/document/palette/BuiltinPalettes.h"
#include "kelo/editing/DrawingState.h"
#include "kelo/editing/canvas/KelodrawView.h"
#include "kelo/shell/gui/ImageWindow.h"
#include "kelo/shell/gui/MainFrame.h"

#include <QAction>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTemporaryDir>
#include <QtTest>

using namespace kelo;

class TableCommandsTest : public QObject {
    Q_OBJECT

    static std::unique_ptr<CKelodrawDoc> image(int w, int h) {
        Palette palette;
        builtinPalette(kPaletteKelo256, palette);
        return createNewDocument({w, h, 0, 0}, palette);
    }
    static void run(MainFrame& frame, const char* name) {
        QAction* a = frame.commands().find(name);
        QVERIFY2(a, name);
        frame.commands().refresh();
        QVERIFY2(a->isEnabled(), name);
        a->trigger();
    }

private slots:
    void saveAllSavesEveryModifiedImage() {
        registerNativeFormat();
        QTemporaryDir dir;
        Options options;
        DrawingState state(options);
        MainFrame frame(options, state);
        ImageWindow* a = frame.addDocument(image(4, 4));
        ImageWindow* b = frame.addDocument(image(5, 5));
        ImageWindow* c = frame.addDocument(image(6, 6));
        for (auto [win, name] : {std::pair{a, "a.kel"}, std::pair{b, "b.kel"}, std::pair{c, "c.kel"}}) {
            win->document().path = dir.filePath(name).toStdString();
            win->document().modified = true;
        }
        c->document().modified = false;  // unchanged: not written
        run(frame, "ID_FILE_ALL_SAVE");
        QVERIFY(QFileInfo::exists(dir.filePath("a.kel")));
        QVERIFY(QFileInfo::exists(dir.filePath("b.kel")));
        QVERIFY(!QFileInfo::exists(dir.filePath("c.kel")));
        QVERIFY(!a->document().modified && !b->document().modified);
        frame.commands().refresh();
        QVERIFY(!frame.commands().find("ID_FILE_ALL_SAVE")->isEnabled());  // nothing left to save
    }

    void layerMenuSetsEachDisplayRestriction() {
        Options options;
        DrawingState state(options);
        MainFrame frame(options, state);
        ImageWindow* win = frame.addDocument(image(8, 8));
        const char* names[6] = {"ID_MENU_LAYER_SHOW_NOTHING", "ID_MENU_LAYER_SHOW_ONLY", "ID_MENU_LAYER_UP_ONE",
                                "ID_MENU_LAYER_DOWN_ONE",     "ID_MENU_LAYER_SHOW_UP",   "ID_MENU_LAYER_SHOW_DOWN"};
        for (int type : {1, 2, 3, 4, 5, 0}) {
            run(frame, names[type]);
            QCOMPARE(win->showType(), type);
            frame.commands().refresh();
            for (int other = 0; other < 6; ++other)
                QCOMPARE(frame.commands().find(names[other])->isChecked(), other == type);
        }
    }

    void scrollCommandsMoveByAPixelOrAnEditUnit() {
        Options options;
        options.eux = 5;
        options.euy = 7;
        DrawingState state(options);
        MainFrame frame(options, state);
        frame.resize(400, 300);
        frame.show();
        QVERIFY(QTest::qWaitForWindowExposed(&frame));
        ImageWindow* win = frame.addDocument(image(2000, 2000));
        QCoreApplication::processEvents();
        CKelodrawView& view = win->view();
        view.setScroll(100, 100);
        run(frame, "ID_WINDOW_SCROLL_RIGHT");
        run(frame, "ID_WINDOW_SCROLL_DOWN");
        QCOMPARE(view.scrollX(), 101);
        QCOMPARE(view.scrollY(), 101);
        run(frame, "ID_WINDOW_SCROLL_EU_LEFT");
        run(frame, "ID_WINDOW_SCROLL_EU_UP");
        QCOMPARE(view.scrollX(), 96);
        QCOMPARE(view.scrollY(), 94);
        view.setScroll(0, 0);
        run(frame, "ID_WINDOW_SCROLL_EU_UP");  // held at the edge
        QCOMPARE(view.scrollY(), 0);
    }

    void arrangeLinesUpMinimisedWindowsAtTheBottom() {
        Options options;
        DrawingState state(options);
        MainFrame frame(options, state);
        frame.resize(800, 600);
        frame.show();
        QVERIFY(QTest::qWaitForWindowExposed(&frame));
        std::vector<QMdiSubWindow*> subs;
        for (int i = 0; i < 3; ++i) {
            ImageWindow* win = frame.addDocument(image(16, 16));
            auto* sub = qobject_cast<QMdiSubWindow*>(win->parentWidget());
            QVERIFY(sub);
            sub->showMinimized();
            sub->move(300, 10 + 40 * i);  // scattered
            subs.push_back(sub);
        }
        run(frame, "ID_WINDOW_ARRANGE");
        const QMdiArea* area = frame.findChild<QMdiArea*>();
        const int bottom = area->viewport()->rect().bottom() + 1;
        int x = 0;
        for (QMdiSubWindow* sub : subs) {
            QCOMPARE(sub->geometry().bottom() + 1, bottom);
            QCOMPARE(sub->x(), x);
            x += sub->width();
        }
    }
};

QTEST_MAIN(TableCommandsTest)
#include "table_commands_qtest.moc"
