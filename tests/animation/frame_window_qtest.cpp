// The animation frame window and its dialogs, driven as a user would: capture
// on a canvas, the list, the clipboard, the properties window, files.
#include "animation/AnmTestWindows.h"
#include "document/FileTestSupport.h"

#include "kelo/animation/frames/FrameMessages.h"
#include "kelo/animation/gui/BulkChangeDialog.h"
#include "kelo/animation/gui/CAnmFrameChild.h"
#include "kelo/animation/gui/DelayDialog.h"
#include "kelo/animation/gui/FrameList.h"
#include "kelo/animation/gui/FramePropertiesWindow.h"
#include "kelo/animation/gui/FrameSettingsDialog.h"
#include "kelo/animation/gui/LoadResultDialog.h"
#include "kelo/base/AnimationWindowSettings.h"
#include "kelo/base/PrivateClipboard.h"
#include "kelo/base/Reporter.h"
#include "kelo/editing/DrawingState.h"
#include "kelo/editing/canvas/KelodrawView.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QMenuBar>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTreeWidget>
#include <QtTest>

#include <memory>

using namespace kelo;

namespace {

QString u(const char* text) { return QString::fromUtf8(text); }

// A frame window over test image windows, with a canvas view of the first image.
struct Rig {
    Options options;
    DrawingState state{options};
    RecordingReporter reporter;
    test::TestWindows windows;
    AnimationWindowSettings settings;
    ImageWindowId sheet = windows.open("sheet.kel", 64, 48, 2, "/pics/sheet.kel");
    std::unique_ptr<CAnmFrameChild> window;
    std::unique_ptr<CKelodrawView> view;

    Rig() {
        settings.frames.m_EnableLoadInfo = false;
        window = std::make_unique<CAnmFrameChild>(windows, state, reporter, settings, nullptr);
        view = std::make_unique<CKelodrawView>(windows.doc(sheet), state, reporter);
        view->setClientSize(64, 48);
        view->initialise();
        view->setToolDelegate(kToolFrameRect, &window->captureTool());
    }
    ~Rig() {
        view.reset();
        window.reset();
    }
    QAction* item(const char* menu, const char* caption) const {
        QAction* a = window->findAction(u(menu), u(caption));
        if (!a) qFatal("no item %s in %s", caption, menu);
        return a;
    }
    void drag(int x0, int y0, int x1, int y1) {
        view->leftButtonDown(x0, y0, 0);
        view->mouseMove(x1, y1, 0);
        view->leftButtonUp(x1, y1, 0);
    }
    AnmPattern& pattern() { return *window->patternSet().currentPattern(); }
    QString cell(int row, int column) const { return window->list()->topLevelItem(row)->text(column); }
};

} // namespace

class FrameWindowTest : public QObject {
    Q_OBJECT
private slots:
    void windowHasItsTitleMenusAndSize() {
        Rig rig;
        QCOMPARE(rig.window->windowTitle(), u("アニメーション フレーム"));
        QCOMPARE(rig.window->objectName(), QString("AnmFrm"));
        QCOMPARE(rig.window->size(), QSize(310, 400));
        QStringList menus;
        for (QAction* a : rig.window->menus()->actions()) menus << a->text();
        QCOMPARE(menus, (QStringList{u("ﾌｧｲﾙ(&F)"), u("ﾊﾟﾀｰﾝ(&P)"), u("ﾌﾚｰﾑ(&F)"), u("設定(&T)")}));
        QCOMPARE(rig.window->propertiesWindow()->windowTitle(), u("フレーム プロパティ"));
        QCOMPARE(rig.window->propertiesWindow()->objectName(), QString("AnmPro"));
        QCOMPARE(rig.window->list()->columnCount(), 7);
        // Nothing to work on yet: frame items are off, pattern creation is on.
        rig.window->menus()->actions()[2]->menu()->aboutToShow();
        QVERIFY(!rig.item("ﾌﾚｰﾑ(&F)", "ｺﾋﾟｰ(&C)")->isEnabled());
        QVERIFY(!rig.item("ﾌﾚｰﾑ(&F)", "最後のﾌﾚｰﾑの右側を連続取り込み(&I)...")->isEnabled());
        QVERIFY(rig.item("ﾊﾟﾀｰﾝ(&P)", "新規作成(&N)")->isEnabled());
        QVERIFY(!rig.item("ﾌｧｲﾙ(&F)", "動画をAVI形式で保存(&A)...")->isEnabled());  // no exporter yet
    }

    void captureAddsRowsWithThumbnailsAndTheStatusAsks() {
        Rig rig;
        rig.state.setTool(ID_BOX);
        rig.item("ﾌﾚｰﾑ(&F)", "取り込み開始(&H)")->trigger();
        QCOMPARE(rig.state.tool, int(kToolFrameRect));
        QCOMPARE(QString::fromStdString(rig.reporter.statuses.back()), u("フレームを画像から選択して下さい"));
        QVERIFY(rig.item("ﾌﾚｰﾑ(&F)", "取り込み開始(&H)")->isChecked());

        rig.drag(2, 3, 17, 10);
        rig.drag(20, 0, 20, 0);  // method 0: the first frame's size
        QCOMPARE(rig.window->list()->topLevelItemCount(), 2);
        QCOMPARE(rig.cell(0, 0), QString("1"));
        QCOMPARE(rig.cell(0, 2), u("sheet.kel : 0"));
        QCOMPARE(rig.cell(0, 3), QString("2,3"));
        QCOMPARE(rig.cell(1, 4), QString("16 x 8"));
        QCOMPARE(rig.cell(1, 6), QString("100"));
        QVERIFY(!rig.window->list()->topLevelItem(0)->icon(1).isNull());
        QVERIFY(rig.window->list()->topLevelItem(1)->isSelected());
        QVERIFY(!rig.window->list()->topLevelItem(0)->isSelected());
        QCOMPARE(rig.window->patternBox()->currentText(), u("1: noname000"));
        QCOMPARE(rig.window->propertiesWindow()->numberLabel()->text(), QString("2"));

        // The exports are the exporter's: their items call its function.
        std::vector<FrameExport> exports;
        rig.window->setExportHandler([&](FrameExport kind) { exports.push_back(kind); });
        QVERIFY(rig.item("ﾌｧｲﾙ(&F)", "8Bit - 256色(&8)")->isEnabled());
        rig.item("ﾌｧｲﾙ(&F)", "4Bit - 16色(&4)")->trigger();
        rig.item("ﾌｧｲﾙ(&F)", "動画をアニメーションGIF形式で保存(&G)...")->trigger();
        QCOMPARE(exports, (std::vector<FrameExport>{FrameExport::Bitmap4, FrameExport::Gif}));

        rig.item("ﾌﾚｰﾑ(&F)", "取り込み終了(&E)")->trigger();
        QCOMPARE(rig.state.tool, int(ID_BOX));
        QVERIFY(rig.item("ﾌﾚｰﾑ(&F)", "通常ｶｰｿﾙ(&N)")->isChecked());
    }

    void listClicksAndKeysSelectAndDelete() {
        Rig rig;
        rig.window->startCapture();
        rig.drag(0, 0, 3, 3);
        for (int i = 1; i < 4; ++i) rig.drag(4 * i, 0, 4 * i, 0);  // the later frames take the first one's size
        FrameList* list = rig.window->list();
        auto rowCentre = [list](int row) { return list->visualItemRect(list->topLevelItem(row)).center(); };
        rig.window->show();
        QVERIFY(QTest::qWaitForWindowExposed(rig.window.get()));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rowCentre(0));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::ShiftModifier, rowCentre(2));
        QCOMPARE(rig.pattern().selectedIndices(), (std::vector<int>{0, 1, 2}));
        QVERIFY(list->topLevelItem(1)->isSelected());
        QTest::keyClick(list, Qt::Key_Delete);
        QCOMPARE(rig.pattern().frameCount(), 1);
        QCOMPARE(list->topLevelItemCount(), 1);
        QCOMPARE(rig.cell(0, 3), QString("12,0"));
        QTest::keyClick(list, Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(rig.pattern().selectedCount(), 1);
    }

    void framesGoThroughTheDesktopClipboard() {
        Rig rig;
        rig.window->startCapture();
        rig.drag(0, 0, 7, 7);
        rig.drag(8, 0, 8, 0);
        rig.window->selectAllFrames();
        rig.item("ﾌﾚｰﾑ(&F)", "ｺﾋﾟｰ(&C)")->trigger();
        const QMimeData* data = QGuiApplication::clipboard()->mimeData();
        QVERIFY(data && data->hasFormat(QString(kPrivateClipboardMime)));
        QCOMPARE(data->data(QString(kPrivateClipboardMime)).left(13), QByteArray("KELO AFRM FRM"));

        rig.item("ﾌﾚｰﾑ(&F)", "貼り付け(&P)")->trigger();
        QCOMPARE(rig.pattern().frameCount(), 4);
        QCOMPARE(rig.cell(3, 3), QString("8,0"));
        rig.item("ﾌﾚｰﾑ(&F)", "切り取り(&T)")->trigger();  // the two pasted frames
        QCOMPARE(rig.pattern().frameCount(), 2);

        // A pattern on the clipboard, then something else.
        rig.item("ﾊﾟﾀｰﾝ(&P)", "ｺﾋﾟｰ(&C)")->trigger();
        rig.item("ﾊﾟﾀｰﾝ(&P)", "貼り付け(&P)")->trigger();
        QCOMPARE(rig.window->patternSet().patternCount(), 2);
        QCOMPARE(rig.window->patternBox()->count(), 2);
        QGuiApplication::clipboard()->setText("text");
        rig.item("ﾌﾚｰﾑ(&F)", "貼り付け(&P)")->trigger();
        QCOMPARE(QString::fromStdString(rig.reporter.lastMessage()), u("データをクリップボードから読み込めませんでした"));
        QCOMPARE(rig.pattern().frameCount(), 2);
    }

    void propertiesWindowEditsTheCurrentFrame() {
        Rig rig;
        rig.window->startCapture();
        rig.drag(0, 0, 9, 4);
        FramePropertiesWindow* p = rig.window->propertiesWindow();
        rig.item("ﾌﾚｰﾑ(&F)", "プロパティ(&R)")->trigger();
        QVERIFY(p->isVisible());
        QCOMPARE(p->delayBox()->value(), 100);
        p->delayBox()->setValue(250);
        emit p->delayBox()->editingFinished();
        QCOMPARE(rig.pattern().frames[0].delay, 250);
        QCOMPARE(rig.cell(0, 6), QString("250"));
        p->destXBox()->setValue(5);
        emit p->destXBox()->editingFinished();
        QCOMPARE(rig.pattern().width, 15);  // recomputed
        QCOMPARE(rig.cell(0, 5), QString("5,0"));
        p->visibleButton()->setChecked(true);
        QCOMPARE(rig.pattern().frames[0].layerMode, std::uint8_t(kFrameLayerVisible));
        p->keyUseBox()->setChecked(true);
        p->keyBox()->setValue(9);
        QVERIFY(rig.pattern().frames[0].colourKeyEnabled);
        QCOMPARE(int(rig.pattern().frames[0].colourKey), 9);
        QVERIFY(!p->previewImage().isNull());
        QCOMPARE(p->previewImage().pixelColor(0, 0).alpha(), 255);  // index 0 is not the key 9
        p->backgroundBox()->setChecked(false);
        QVERIFY(!rig.settings.properties.m_ShowBG);

        rig.view.reset();
        rig.windows.close(rig.sheet);  // the frame stays, greyed, without a preview
        rig.window->imagesChanged();
        QCOMPARE(rig.window->list()->topLevelItemCount(), 1);
        QVERIFY(p->previewImage().isNull());
        QVERIFY(!p->pickKeyButton()->isEnabled());
    }

    void bulkAndDelayDialogsChangeFramesAndThePreviewDelay() {
        Rig rig;
        rig.window->startCapture();
        rig.drag(0, 0, 3, 3);
        rig.drag(4, 0, 7, 3);
        BulkChangeDialog bulk(rig.pattern().currentFrame());
        QCOMPARE(bulk.windowTitle(), u("一括変更"));
        bulk.allFramesButton()->setChecked(true);
        bulk.allOnButton()->click();
        bulk.allOffButton()->click();
        QVERIFY(!bulk.layerModeCheck()->isChecked());
        bulk.valueCheck(BulkChangeDialog::Delay)->setChecked(true);
        bulk.valueBox(BulkChangeDialog::Delay)->setValue(1.5);
        bulk.operatorBox(BulkChangeDialog::Delay)->setCurrentIndex(3);  // を掛ける
        QCOMPARE(bulk.operatorBox(BulkChangeDialog::Delay)->currentText(), u("を掛ける"));
        rig.window->applyBulkChange(bulk.change());
        QCOMPARE(rig.pattern().frames[0].delay, 150);
        QCOMPARE(rig.cell(1, 6), QString("150"));
        bulk.fromCurrentButton()->click();
        QCOMPARE(bulk.valueBox(BulkChangeDialog::Delay)->value(), 100.0);  // the frame as the dialog opened

        int previews = 0;
        connect(rig.window.get(), &CAnmFrameChild::delayPreviewChanged, this, [&] { ++previews; });
        {
            DelayDialog delay(60, rig.window->patternSet(), [&] { emit rig.window->delayPreviewChanged(); });
            QCOMPARE(delay.delayBox()->maximum(), 10000);
            delay.previewButton()->setChecked(true);
            QCOMPARE(rig.window->patternSet().previewDelay.value_or(0), 60);
            delay.delayBox()->setValue(80);
            QCOMPARE(rig.window->patternSet().previewDelay.value_or(0), 80);
            delay.reject();
        }
        QVERIFY(!rig.window->patternSet().previewDelay.has_value());
        QCOMPARE(previews, 3);
    }

    void settingsDialogRefusesSmallSizes() {
        RecordingReporter reporter;
        AnimationFrameWindowSettings s;
        FrameSettingsDialog dialog(s, reporter);
        dialog.methodButton(1)->setChecked(true);
        dialog.presetWidthBox()->setValue(20);
        dialog.accept();
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QCOMPARE(QString::fromStdString(reporter.lastMessage()), u("各値は 24 以上を指定して下さい"));
        dialog.presetWidthBox()->setValue(48);
        dialog.rowHeightBox()->setValue(40);
        dialog.loadViewBox()->setChecked(false);
        dialog.accept();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(dialog.settings().m_SelectMode, 1);
        QCOMPARE(dialog.settings().m_SAppWidth, 48);
        QCOMPARE(dialog.settings().m_Height, 40);
        QVERIFY(!dialog.settings().m_EnableLoadView);
    }

    void savedFileOpensAgainAndTheResultIsListed() {
        Rig rig;
        kelo::testing::TempDir dir;
        rig.window->startCapture();
        rig.drag(0, 0, 7, 7);
        rig.window->newPattern();
        rig.drag(8, 8, 15, 15);
        const QString path = QString::fromStdString(dir.file("walk.anm"));
        rig.window->askSaveName = [&] { return path; };
        rig.item("ﾌｧｲﾙ(&F)", "名前を付けて保存(&S)...")->trigger();
        int opening = 0;
        connect(rig.window.get(), &CAnmFrameChild::animationOpening, this, [&] { ++opening; });
        rig.reporter.answer = Answer::Yes;
        rig.item("ﾌｧｲﾙ(&F)", "新規作成(&N)")->trigger();
        QCOMPARE(QString::fromStdString(rig.reporter.questions.back()),
                 u("複数のｱﾆﾒｰｼｮﾝ･ﾊﾟﾀｰﾝを全て消去します。\nよろしいですか？"));
        QCOMPARE(rig.window->patternSet().patternCount(), 1);
        rig.window->askOpenName = [&] { return path; };
        rig.item("ﾌｧｲﾙ(&F)", "開く(&O)...")->trigger();
        QCOMPARE(opening, 1);
        QCOMPARE(rig.window->patternSet().patternCount(), 2);
        QCOMPARE(rig.window->patternSet().patterns[1].frames[0].window, rig.sheet);
        QCOMPARE(rig.window->patternBox()->count(), 2);

        std::vector<AnmLoadRow> rows(1);
        rows[0].title = "sheet.kel";
        rows[0].fileName = "/pics/sheet.kel";
        rows[0].width = 8;
        rows[0].height = 4;
        rows[0].found = false;
        LoadResultDialog result(rows, {"walk"});
        QCOMPARE(result.windowTitle(), u("ﾌﾚｰﾑ情報読み込み結果"));
        QCOMPARE(result.list()->headerItem()->text(5), u("成功"));
        QTreeWidgetItem* frame = result.list()->topLevelItem(0)->child(0);
        QCOMPARE(frame->text(3), QString("8 x 4"));
        QCOMPARE(frame->text(5), u("×"));
        QCOMPARE(frame->text(6), QString("/pics/sheet.kel"));
    }
};

QTEST_MAIN(FrameWindowTest)
#include "frame_window_qtest.moc"
