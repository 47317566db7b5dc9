// The main frame with its layer window, driven as a user would.
#include "kelo/document/FileDispatch.h"
#include "kelo/shell/BuiltinFormats.h"
#include "kelo/document/NewDocument.h"
#include "kelo/base/Reporter.h"
#include "kelo/editing/DrawingState.h"
#include "kelo/editing/LayerCommands.h"
#include "kelo/editing/history/CBackup.h"
#include "kelo/document/palette/BuiltinPalettes.h"
#include "kelo/shell/gui/ImageWindow.h"
#include "kelo/shell/gui/LayerWindow.h"
#include "kelo/shell/gui/MainFrame.h"
#include "kelo/shell/gui/NewFileDialog.h"

#include <QAction>
#include <QListWidget>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QtTest>

using namespace kelo;

class MainFrameTest : public QObject {
    Q_OBJECT
private slots:
    void layerWindowFollowsTheLayerCommands() {
        Options options;
        DrawingState state(options);
        MainFrame frame(options, state);
        Palette palette;
        builtinPalette(kPaletteKelo256, palette);
        ImageWindow* image = frame.addDocument(createNewDocument({16, 8, 0, 0}, palette));
        QVERIFY(image);
        QListWidget* list = frame.layerWindow()->list();
        QCOMPARE(list->count(), 1);
        QVERIFY(!frame.layerWindow()->action(ID_LAYER_DELETE)->isEnabled());

        frame.layerWindow()->action(ID_LAYER_NEW)->trigger();
        QCOMPARE(image->document().layerCount, 2);
        QCOMPARE(list->count(), 2);
        QVERIFY(list->item(0)->text().contains("noname001"));
        QVERIFY(list->item(0)->text().contains(QString::fromUtf8("▶")));
        QVERIFY(frame.layerWindow()->action(ID_LAYER_DELETE)->isEnabled());
        QVERIFY(!frame.layerWindow()->action(ID_LAYER_SWAP_UP)->isEnabled());

        frame.layerWindow()->action(ID_LAYER_SWAP_DOWN)->trigger();
        QCOMPARE(int(image->document().editLayer), 1);
        QVERIFY(list->item(1)->text().contains("noname001"));

        list->setCurrentRow(0);  // choosing a line makes it the edit layer
        QCOMPARE(int(image->document().editLayer), 0);

        frame.layerWindow()->action(ID_LAYER_SHOW)->trigger();
        QCOMPARE(int(image->document().layer(0).visible), 0);
        QVERIFY(list->item(0)->text().contains(QString::fromUtf8("○")));

        frame.layerWindow()->action(ID_LAYER_OVERLAP)->trigger();
        QCOMPARE(image->document().layerCount, 1);
        QCOMPARE(list->count(), 1);
        QVERIFY(image->document().modified);

        // Every command went through the image's history: undo brings the
        // layers back, redo merges them again.
        QCOMPARE(int(image->history().count()), 3);  // new, swap, merge (show and choosing a layer make none)
        frame.undo();
        QCOMPARE(image->document().layerCount, 2);
        QCOMPARE(list->count(), 2);
        frame.redo();
        QCOMPARE(image->document().layerCount, 1);
        image->document().modified = false;  // nothing to ask at close
    }

    void aClickOnTheVisibilityMarkShowsOrHidesThatLayer() {
        Options options;
        DrawingState state(options);
        MainFrame frame(options, state);
        frame.show();
        Palette palette;
        builtinPalette(kPaletteKelo256, palette);
        ImageWindow* image = frame.addDocument(createNewDocument({16, 8, 0, 0}, palette));
        frame.layerWindow()->action(ID_LAYER_NEW)->trigger();  // layers 0 (edit) and 1
        frame.layerWindow()->show();
        QListWidget* list = frame.layerWindow()->list();
        QVERIFY(QTest::qWaitForWindowExposed(list));
        const QRect line = list->visualItemRect(list->item(1));
        const int historyBefore = int(image->history().count());
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(line.left() + 4, line.center().y()));
        QCOMPARE(int(image->document().layer(1).visible), 0);
        QCOMPARE(int(image->document().editLayer), 0);  // the mark does not choose the layer
        QVERIFY(list->item(1)->text().startsWith(QString::fromUtf8("○")));
        QCOMPARE(int(image->history().count()), historyBefore);  // like the show command, no entry
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(line.left() + 4, line.center().y()));
        QCOMPARE(int(image->document().layer(1).visible), 1);
        // A click on the name chooses the layer as before.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(line.right() - 4, line.center().y()));
        QCOMPARE(int(image->document().editLayer), 1);
        QCOMPARE(int(image->document().layer(1).visible), 1);

        // The main menu's item shows the edit layer's state.
        QAction* show = frame.commands().find("ID_LAYER_SHOW");
        frame.commands().refresh();
        QVERIFY(show->isCheckable() && show->isChecked());
        show->trigger();
        frame.commands().refresh();
        QVERIFY(!show->isChecked());
        QCOMPARE(int(image->document().layer(1).visible), 0);
        image->document().modified = false;
    }

    void openingAFileListsItAndASecondOpenOnlyActivates() {
        registerBuiltinFormats();
        QTemporaryDir dir;
        const QString path = dir.filePath("a.kel");
        Palette palette;
        builtinPalette(kPaletteGrayscale, palette);
        auto doc = createNewDocument({5, 3, 4, 1}, palette);
        RecordingReporter quiet;
        QVERIFY(saveByExtension(*doc, path.toStdString(), SaveOptions{}, quiet));

        Options options;
        DrawingState state(options);
        MainFrame frame(options, state);
        QVERIFY(frame.openFile(path));
        QCOMPARE(frame.images().size(), 1);
        QCOMPARE(frame.images().front()->document().layer(0).plane, Plane(15, 255));
        QVERIFY(!frame.images().front()->document().modified);
        QCOMPARE(frame.recentFiles().entries().front(), path.toStdString());
        QVERIFY(!frame.openFile(path));  // already open: only activated
        QCOMPARE(frame.images().size(), 1);
    }

    void newFileDialogClampsWhileTyping() {
        NewFileDialog dialog({320, 240, 0, 0}, {"a", "b"});
        auto* width = dialog.findChild<QSpinBox*>("width");
        QVERIFY(width);
        width->clear();
        QTest::keyClicks(width, "9999");
        width->interpretText();
        QCOMPARE(dialog.values().width, 4000);
        QCOMPARE(dialog.values().height, 240);
    }
};

QTEST_MAIN(MainFrameTest)
#include "main_frame_qtest.moc"
