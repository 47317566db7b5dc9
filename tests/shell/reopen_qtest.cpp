// The images open at exit come back at the next start, in order, each with
// its window and view, and the one that was active is active again.
#include "kelo/document/FileDispatch.h"
#include "kelo/document/NewDocument.h"
#include "kelo/document/palette/BuiltinPalettes.h"
#include "kelo/editing/DrawingState.h"
#include "kelo/editing/canvas/KelodrawView.h"
#include "kelo/shell/Application.h"
#include "kelo/shell/BuiltinFormats.h"
#include "kelo/shell/gui/ImageWindow.h"
#include "kelo/shell/gui/MainFrame.h"
#include "shell/BoxCloser.h"
#include "shell/MemoryStore.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTemporaryDir>
#include <QtTest>

using namespace kelo;

namespace {

QString writeImage(const QTemporaryDir& dir, const char* name, int layers) {
    Palette palette;
    builtinPalette(kPaletteKelo256, palette);
    auto doc = createNewDocument({300, 200, 0, 0}, palette);
    for (int i = 1; i < layers; ++i) doc->insertLayer(0, doc->CreateLayer());
    const QString path = dir.filePath(name);
    RecordingReporter quiet;
    if (!saveByExtension(*doc, path.toStdString(), SaveOptions{}, quiet)) return {};
    return path;
}

QMdiSubWindow* subOf(ImageWindow* image) { return qobject_cast<QMdiSubWindow*>(image->parentWidget()); }

} // namespace

class ReopenTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { registerBuiltinFormats(); }
    void cleanup() { setSettings(nullptr); }

    void twoImagesComeBackInOrderWithTheSecondActive() {
        QTemporaryDir dir;
        const QString a = writeImage(dir, "a.kel", 3), b = writeImage(dir, "b.b.kel", 1);
        QVERIFY(!a.isEmpty() && !b.isEmpty());
        test::MemoryStore store;
        setSettings(&store);
        Options options;
        options.enable_save_opened_wnd = true;
        DrawingState state(options);
        {
            MainFrame frame(options, state);
            frame.startUp({});
            frame.resize(900, 700);
            QVERIFY(frame.openFile(a));
            ImageWindow* first = frame.activeImage();
            first->view().setZoomIndex(3);
            first->view().setGridVisible(true);
            first->view().setEditLayer(2);
            first->view().setLayerShowType(4);
            first->document().paletteState.drawingColour = 17;
            first->document().paletteState.backgroundColour = 200;
            first->positionState = {4, 2, 1, 40, 8};
            subOf(first)->setGeometry(10, 20, 260, 180);
            QTest::qWait(1);
            first->view().setScroll(50, 30);
            QCOMPARE(first->view().scrollX(), 50);
            QVERIFY(frame.openFile(b));
            subOf(frame.activeImage())->setGeometry(300, 40, 200, 150);
            Palette palette;
            builtinPalette(kPaletteKelo256, palette);
            frame.addDocument(createNewDocument({8, 8, 0, 0}, palette));  // untitled: not listed
            frame.activeImage()->document().modified = false;
            frame.images()[1]->setFocus();
            frame.findChild<QMdiArea*>()->setActiveSubWindow(subOf(frame.images()[1]));
            QVERIFY(frame.close());
        }
        QCOMPARE(store.readInt("OpenedFile", "count", -1), 2);
        QCOMPARE(store.readInt("OpenedFile\\001", "active", -1), 1);

        MainFrame frame(options, state);
        frame.startUp({});
        QTest::qWait(1);
        const QList<QMdiSubWindow*> subs = frame.findChild<QMdiArea*>()->subWindowList(QMdiArea::CreationOrder);
        QCOMPARE(subs.size(), 2);
        auto* first = qobject_cast<ImageWindow*>(subs[0]->widget());
        auto* second = qobject_cast<ImageWindow*>(subs[1]->widget());
        QCOMPARE(QString::fromStdString(first->document().path), a);
        QCOMPARE(QString::fromStdString(second->document().path), b);
        QCOMPARE(frame.activeImage(), second);
        QCOMPARE(subs[0]->geometry(), QRect(10, 20, 260, 180));
        QCOMPARE(subs[1]->geometry(), QRect(300, 40, 200, 150));
        QCOMPARE(first->view().zoomIndex(), 3);
        QVERIFY(first->view().gridVisible());
        QCOMPARE(int(first->document().editLayer), 2);
        QCOMPARE(first->view().layerShowType(), 4);
        QCOMPARE(int(first->document().paletteState.drawingColour), 17);
        QCOMPARE(int(first->document().paletteState.backgroundColour), 200);
        QCOMPARE(first->view().scrollX(), 50);
        QCOMPARE(first->view().scrollY(), 30);
        QCOMPARE(first->positionState, (PositionViewState{4, 2, 1, 40, 8}));
        QVERIFY(!second->view().gridVisible());
    }

    // A listed file that is gone is reported by the open path; the rest still open.
    void aMissingFileIsReportedAndTheOthersStillOpen() {
        QTemporaryDir dir;
        const QString b = writeImage(dir, "b.kel", 1);
        test::MemoryStore store;
        setSettings(&store);
        {
            OpenedWindowList list(store);
            OpenedWindow gone;
            gone.filename = dir.filePath("gone.kel").toStdString();
            gone.active = true;
            list.append(gone);
            OpenedWindow here;
            here.filename = b.toStdString();
            list.append(here);
        }
        Options options;
        options.enable_save_opened_wnd = true;
        DrawingState state(options);
        MainFrame frame(options, state);
        test::BoxCloser boxes;
        frame.startUp({});
        QCOMPARE(boxes.shown.size(), 1);
        QCOMPARE(frame.images().size(), 1);
        QCOMPARE(QString::fromStdString(frame.images()[0]->document().path), b);
    }

    void theListIsLeftAloneWithoutTheOption() {
        test::MemoryStore store;
        setSettings(&store);
        store.writeInt("OpenedFile", "count", 3);
        Options options;
        DrawingState state(options);
        {
            MainFrame frame(options, state);
            frame.startUp({});
            QCOMPARE(frame.images().size(), 0);  // not reopened
            QVERIFY(frame.close());
        }
        QCOMPARE(store.readInt("OpenedFile", "count", -1), 3);
    }
};

QTEST_MAIN(ReopenTest)
#include "reopen_qtest.moc"
