// The position window of the real main frame: shown from the Window menu it
// follows the active image; dragging its frame with the mouse scrolls the
// canvas; each image keeps its own scale and origin; its menus set the scale
// and the options; the window fits itself to the image.
#include "kelo/document/NewDocument.h"
#include "kelo/document/palette/BuiltinPalettes.h"
#include "kelo/editing/DrawingState.h"
#include "kelo/editing/canvas/KelodrawView.h"
#include "kelo/shell/gui/ImageWindow.h"
#include "kelo/shell/gui/MainFrame.h"
#include "kelo/shell/gui/PositionPicture.h"
#include "kelo/shell/gui/PositionWindow.h"
#include "shell/BoxCloser.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QToolBar>
#include <QtTest>

using namespace kelo;

namespace {

struct Frame {
    Options options;
    DrawingState state{options};
    MainFrame frame{options, state};
    Frame() {
        frame.resize(1000, 760);
        frame.show();
    }
    ImageWindow* add(int width, int height) {
        Palette palette;
        builtinPalette(kPaletteKelo256, palette);
        ImageWindow* image = frame.addDocument(createNewDocument({width, height, 0, 0}, palette));
        if (image) qobject_cast<QMdiSubWindow*>(image->parentWidget())->resize(400, 300);
        return image;
    }
    PositionWindow* showPosition() {
        frame.commands().find("ID_MENU_SHOW_POSITION_WINDOW")->trigger();
        PositionWindow* w = frame.positionWindow();
        w->resize(320, 320);
        QCoreApplication::processEvents();
        return w;
    }
};

QPoint centreOf(const CanvasRect& r) { return {(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

} // namespace

class PositionWindowTest : public QObject {
    Q_OBJECT
private slots:
    void draggingTheFrameScrollsTheCanvas() {
        for (bool every : {false, true}) {
            Frame f;
            ImageWindow* image = f.add(1200, 900);
            PositionWindow* w = f.showPosition();
            QVERIFY(w->isVisible());
            QCOMPARE(w->image(), image);
            w->findAction(QString::fromUtf8("1/4 倍"))->trigger();
            QCOMPARE(w->navigator().scale(), (PositionScale{3, true}));
            w->findAction(QString::fromUtf8("枠ドラッグ中も常に更新(&N)"))->setChecked(every);
            CKelodrawView& view = image->view();
            QVERIFY(view.clientWidth() > 0);
            QCOMPARE(view.scrollX(), 0);
            const auto frame = w->navigator().frameRect();
            QVERIFY(frame);
            QWidget* vp = w->picture()->viewport();
            const QPoint from = centreOf(*frame), to = from + QPoint(30, 20);
            QTest::mousePress(vp, Qt::LeftButton, {}, from);
            QTest::mouseMove(vp, from + QPoint(15, 10));
            QTest::mouseMove(vp, to);
            QCOMPARE(view.scrollX(), every ? 120 : 0);  // 30 picture pixels at 1/4
            QCOMPARE(view.scrollY(), every ? 80 : 0);
            QTest::mouseRelease(vp, Qt::LeftButton, {}, to);
            QCOMPARE(view.scrollX(), 120);
            QCOMPARE(view.scrollY(), 80);
            QCOMPARE(*w->navigator().frameRect(), (CanvasRect{frame->left + 30, frame->top + 20, frame->right + 30, frame->bottom + 20}));
        }
    }

    void eachImageKeepsItsScaleAndTheHiddenWindowLetsGo() {
        Frame f;
        ImageWindow* a = f.add(600, 400);
        ImageWindow* b = f.add(300, 200);
        PositionWindow* w = f.showPosition();
        QCOMPARE(w->image(), b);
        w->navigator().setScale({2, false});  // ×3
        w->navigator().setOrigin(40, 30);
        QCOMPARE(b->positionState, (PositionViewState{3, 2, 0, 40, 30}));
        auto* subA = qobject_cast<QMdiSubWindow*>(a->parentWidget());
        subA->mdiArea()->setActiveSubWindow(subA);
        QCOMPARE(w->image(), a);
        QCOMPARE(w->navigator().scale(), (PositionScale{0, false}));
        w->findAction(QString::fromUtf8("1/2 倍"))->trigger();
        QVERIFY(w->findAction(QString::fromUtf8("1/2 倍"))->isChecked());
        QVERIFY(!b->view().onPictureChanged);  // only the shown view is followed
        auto* subB = qobject_cast<QMdiSubWindow*>(b->parentWidget());
        subB->mdiArea()->setActiveSubWindow(subB);
        QCOMPARE(w->navigator().viewState(), (PositionViewState{3, 2, 0, 40, 30}));
        QVERIFY(w->findAction(QString::fromUtf8("3 倍"))->isChecked());
        QCOMPARE(a->positionState.reduction, 1);

        f.frame.commands().find("ID_MENU_SHOW_POSITION_WINDOW")->trigger();  // hidden
        QVERIFY(!w->isVisible());
        QVERIFY(!w->navigator().view());
        QVERIFY(!b->view().onPictureChanged);
        QCOMPARE(b->positionState, (PositionViewState{3, 2, 0, 40, 30}));
        f.showPosition();
        QCOMPARE(w->navigator().view(), &b->view());
        QCOMPARE(w->navigator().viewState(), (PositionViewState{3, 2, 0, 40, 30}));

        // A closing image is let go before its view goes.
        b->document().modified = false;
        subB->close();
        QCoreApplication::processEvents();
        QCOMPARE(w->image(), a);
        QCOMPARE(w->navigator().view(), &a->view());
        QCOMPARE(w->navigator().scale(), (PositionScale{1, true}));
    }

    void thePictureShowsTheImageAndTheOptionsApply() {
        test::BoxCloser boxes;
        Frame f;
        ImageWindow* image = f.add(600, 400);
        CKelodrawDoc& doc = image->document();
        for (int y = 100; y < 140; ++y)
            for (int x = 200; x < 260; ++x) doc.edit().plane[std::size_t(y) * 600 + x] = 9;
        image->layersChanged();
        PositionWindow* w = f.showPosition();
        w->findAction(QString::fromUtf8("1/2 倍"))->trigger();
        w->navigator().setOrigin(0, 0);
        QCoreApplication::processEvents();
        const QImage shot = w->picture()->viewport()->grab().toImage();
        const PaletteEntry& e = doc.palette[9];
        QCOMPARE(shot.pixelColor(115, 60), QColor(e.red, e.green, e.blue));

        QToolBar* bar = w->toolBar();
        QVERIFY(bar->isVisible());
        w->findAction(QString::fromUtf8("ﾒｲﾝﾂｰﾙﾊﾞｰ表示(&T)"))->trigger();
        QVERIFY(!bar->isVisible());
        QVERIFY(!w->settings().enable_toolbar);
        const bool frame3d = w->settings().enable_3d_frame;
        w->findAction(QString::fromUtf8("ｳｨﾝﾄﾞｳに3D枠を付ける(&W)"))->trigger();
        QCOMPARE(w->settings().enable_3d_frame, !frame3d);
        QTRY_COMPARE(boxes.shown, QStringList{QString::fromUtf8("設定を有効にするには、KELOを再起動して下さい。")});
        w->findAction(QString::fromUtf8("ルーペ(&L)"))->trigger();
        QCOMPARE(w->navigator().tool(), int(kPositionLoupe));

        w->fitToImage();
        QCoreApplication::processEvents();
        QCOMPARE(w->picture()->viewport()->size(), QSize(300, 200));
        QCOMPARE(w->navigator().pictureArea(), (CanvasRect{0, 0, 299, 199}));
    }
};

QTEST_MAIN(PositionWindowTest)
#include "position_window_qtest.moc"
