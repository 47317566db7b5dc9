// The effects menu and the transform dialogs in the main frame, driven as a
// user would: the menu and its captions, a dialog's values stored on OK and
// its command run on the active image, the shift window's arrows, the custom
// filter list's limit and its binary values.
#include "kelo/base/Reporter.h"
#include "kelo/base/UserStore.h"
#include "kelo/document/NewDocument.h"
#include "kelo/document/palette/BuiltinPalettes.h"
#include "kelo/editing/DrawingState.h"
#include "kelo/editing/canvas/KelodrawView.h"
#include "kelo/editing/effects/EffectSettings.h"
#include "kelo/editing/gui/EffectDialogs.h"
#include "kelo/editing/gui/FormDialog.h"
#include "kelo/editing/history/CBackup.h"
#include "kelo/editing/history/UndoTexts.h"
#include "kelo/editing/selection/ViewSelection.h"
#include "kelo/shell/gui/ImageWindow.h"
#include "kelo/shell/gui/MainFrame.h"

#include <QAction>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QMenuBar>
#include <QPushButton>
#include <QSpinBox>
#include <QtTest>

using namespace kelo;

namespace {

// Works on the next modal dialog once it shows.
void onNextDialog(std::function<void(QDialog*)> work) {
    QTimer::singleShot(0, [work] {
        if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) work(d);
    });
}

ImageWindow* ramp(MainFrame& frame, int w, int h) {
    Palette palette;
    builtinPalette(kPaletteKelo256, palette);
    ImageWindow* image = frame.addDocument(createNewDocument({w, h, 0, 0}, palette));
    CKelodrawDoc& doc = image->document();
    for (int i = 0; i < w * h; ++i) doc.edit().plane[std::size_t(i)] = std::uint8_t(i % 200 + 1);
    image->view().layersChanged();
    return image;
}

} // namespace

class EffectsMenuTest : public QObject {
    Q_OBJECT
private slots:
    void theMenuHoldsEveryEffectAndTheContourCaptionIsItsUndoName() {
        Options options;
        DrawingState state(options);
        MainFrame frame(options, state);
        QMenu* effects = nullptr;
        for (QAction* a : frame.menuBar()->actions())
            if (a->text() == QString::fromUtf8("特殊効果(&E)")) effects = a->menu();
        QVERIFY(effects);
        QCOMPARE(frame.commands().find("ID_MENU_CONTOUR_SEARCH")->text(), QString::fromUtf8(undoKindName(45)));
        for (const char* name : {"ID_MENU_BLUR", "ID_MENU_BLUR2", "ID_MENU_EMBOSS", "ID_MENU_EMBOSS2", "ID_MENU_MOSAIC",
                                 "ID_MENU_CUSTOM_FILTER", "ID_MENU_SHADOW", "ID_MENU_OUTLINE", "ID_MENU_BUTTON",
                                 "ID_MENU_BRIGHT", "ID_MENU_FLIP", "ID_MENU_GRAY", "ID_MENU_TAN", "ID_MENU_SLIDE",
                                 "ID_MENU_NUMCHANGE", "ID_MENU_NUMCHANGE_MULTI_TO_ONE", "ID_MENU_RGBCALC",
                                 "ID_MENU_SWAP_RG", "ID_MENU_SWAP_BR", "ID_MENU_SWAP_GB", "ID_MENU_LR_FLIP",
                                 "ID_MENU_UD_FLIP", "ID_MENU_ROTATE", "ID_MENU_ROTATE_CONT", "ID_MENU_STRETCH",
                                 "ID_MENU_SHIFT"})
            QVERIFY2(frame.commands().find(name), name);
        // Without an image nothing is enabled.
        frame.commands().refresh();
        QVERIFY(!frame.commands().find("ID_MENU_BLUR")->isEnabled());

        ImageWindow* image = ramp(frame, 12, 10);
        frame.commands().refresh();
        QVERIFY(frame.commands().find("ID_MENU_BLUR")->isEnabled());
        QVERIFY(!frame.commands().find("ID_MENU_SHADOW")->isEnabled());  // needs a selection
        frame.commands().find("ID_MENU_GRAY")->trigger();
        QCOMPARE(image->history().count(), 1);
        QCOMPARE(image->history().entry(0).kind, 48);
        frame.commands().find("ID_MENU_LR_FLIP")->trigger();
        QCOMPARE(image->history().entry(1).kind, 57);
    }

    void rotateDialogStoresItsValuesAndTurnsTheImage() {
        Options options;
        DrawingState state(options);
        MainFrame frame(options, state);
        ImageWindow* image = ramp(frame, 10, 6);
        MemoryUserStore store;
        onNextDialog([](QDialog* d) {
            auto combos = d->findChildren<QComboBox*>();
            combos[0]->setCurrentIndex(7);  // the custom angle
            combos[1]->setCurrentIndex(1);  // right
            d->findChildren<QDoubleSpinBox*>()[0]->setValue(90.0);
            d->accept();
        });
        QVERIFY(runRotateDialog(&frame, &store, image->view()));
        QCOMPARE(store.readInt("Dialog\\Rotate", "m_angle", -1), 7);
        QCOMPARE(store.readInt("Dialog\\Rotate", "m_way", -1), 1);
        QCOMPARE(floatFromBits(store.readInt("Dialog\\Rotate", "v_value", 0)), 90.0f);
        // Turned a quarter without a selection: the canvas now stands upright.
        QVERIFY(image->document().height > image->document().width);
        QCOMPARE(image->history().entry(0).kind, 59);
        QVERIFY(image->history().undo());
        QCOMPARE(image->document().width, 10);
        QCOMPARE(image->document().height, 6);
    }

    void aCancelledPreviewLeavesTheImageAndTheStore() {
        Options options;
        DrawingState state(options);
        MainFrame frame(options, state);
        ImageWindow* image = ramp(frame, 8, 8);
        const Plane before = image->document().edit().plane;
        MemoryUserStore store;
        onNextDialog([](QDialog* d) {
            d->findChildren<QSpinBox*>()[0]->setValue(3);
            d->findChild<QPushButton*>("preview")->click();
            d->reject();
        });
        QVERIFY(!runMosaicDialog(&frame, &store, image->view()));
        QCOMPARE(image->document().edit().plane, before);
        QVERIFY(!store.value("Dialog\\Mosaic", "v_width"));
        QCOMPARE(image->history().count(), 0u);
    }

    void shiftWindowArrowsMoveThePictureTheirWay() {
        Options options;
        DrawingState state(options);
        MainFrame frame(options, state);
        ImageWindow* image = ramp(frame, 4, 5);
        ShiftWindow shift(&frame);
        shift.target = [image] { return &image->view(); };
        const Plane before = image->document().edit().plane;
        shift.press(0);  // ↑: row 1 moves to row 0
        const Plane& after = image->document().edit().plane;
        for (int x = 0; x < 4; ++x) {
            QCOMPARE(after[std::size_t(x)], before[std::size_t(4 + x)]);
            QCOMPARE(after[std::size_t(16 + x)], before[std::size_t(x)]);  // row 0 wraps to the bottom
        }
        shift.press(2);  // →
        QCOMPARE(image->document().edit().plane[1], before[4]);
        QCOMPARE(image->history().entry(0).kind, 62);
        QVERIFY(image->history().undo());
        QVERIFY(image->history().undo());
        QCOMPARE(image->document().edit().plane, before);
    }

    void customFilterListStopsAtThirtyTwoAndStoresBinaryValues() {
        Options options;
        DrawingState state(options);
        RecordingReporter reporter;
        CKelodrawDoc doc;
        Palette palette;
        builtinPalette(kPaletteKelo256, palette);
        doc.initialise(6, 6, palette, 0);
        CKelodrawView view(doc, state, reporter);
        view.initialise();
        MemoryUserStore store;
        onNextDialog([](QDialog* d) {
            QPushButton* add = nullptr;
            for (QPushButton* b : d->findChildren<QPushButton*>())
                if (b->text() == QString::fromUtf8("新規作成(&N)")) add = b;
            for (int i = 0; i < 40; ++i) add->click();
            d->accept();
        });
        runCustomFilterDialog(nullptr, &store, view);
        QCOMPARE(store.readInt("Dialog\\CustomFilter", "m_filter_count", 0), 32);
        QCOMPARE(store.value("Dialog\\CustomFilter", "data031")->type, StoredValue::Type::Binary);
        QCOMPARE(loadCustomFilters(store).filters[31].name, std::string("noname31"));
        QCOMPARE(reporter.lastMessage(), std::string("これ以上フィルタを作成する事は出来ません"));
        QCOMPARE(reporter.statuses.back(), std::string("終了しました"));
        QVERIFY(std::find(reporter.statuses.begin(), reporter.statuses.end(), "処理中です：0 ％") !=
                reporter.statuses.end());
    }
};

QTEST_MAIN(EffectsMenuTest)
#include "effects_menu_qtest.moc"
