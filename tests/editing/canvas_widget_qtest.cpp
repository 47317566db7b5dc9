// The canvas widget: a pen stroke made with real mouse events draws into the
// edit layer, repaints the touched rectangle and reports the pixel position.
#include "CanvasFixture.h"

#include "kelo/document/KelodrawDoc.h"
#include "kelo/editing/DrawingState.h"
#include "kelo/editing/UndoRecorder.h"
#include "kelo/editing/gui/CanvasWidget.h"
#include "kelo/editing/gui/DrawingBars.h"
#include "kelo/base/Reporter.h"

#include <QApplication>
#include <QPaintEvent>
#include <QWheelEvent>
#include <QRegion>
#include <QScrollBar>
#include <QSpinBox>
#include <QtTest>

using namespace kelo;

namespace {
struct PaintSpy : QObject {
    QRegion painted;
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) painted += static_cast<QPaintEvent*>(e)->region();
        return false;
    }
};
using Recorder = kelo::test::KindRecorder;  // the kinds recorded
} // namespace

class CanvasWidgetTest : public QObject {
    Q_OBJECT
private slots:
    void strokeDrawsRepaintsAndReports() {
        Options options;
        DrawingState state(options);
        RecordingReporter reporter;
        CKelodrawDoc doc;
        Palette pal{};
        pal[0] = rgb(255, 255, 255);
        pal[5] = rgb(255, 0, 0);
        QVERIFY(doc.initialise(64, 48, pal, 0));
        Recorder recorder;
        CKelodrawView view(doc, state, reporter);
        view.setUndoRecorder(&recorder);
        QVERIFY(view.initialise());
        view.setZoomIndex(3);  // factor 4
        CanvasWidget widget(&view);
        widget.resize(300, 240);
        widget.show();
        QVERIFY(QTest::qWaitForWindowExposed(&widget));
        PaintSpy spy;
        widget.viewport()->installEventFilter(&spy);
        widget.activateWindow();
        widget.setFocus();
        QCoreApplication::processEvents();
        spy.painted = QRegion();

        state.tool = ID_NORMAL_PEN;
        state.col1 = 5;
        QWidget* vp = widget.viewport();
        QTest::mousePress(vp, Qt::LeftButton, {}, QPoint(10 * 4 + 1, 6 * 4 + 2));
        QTest::mouseMove(vp, QPoint(13 * 4 + 3, 6 * 4 + 2));
        QTest::mouseRelease(vp, Qt::LeftButton, {}, QPoint(13 * 4 + 3, 6 * 4 + 2));
        QCoreApplication::processEvents();

        for (int x = 10; x <= 13; ++x) QCOMPARE(int(doc.edit().plane[6 * 64 + x]), 5);
        QCOMPARE(int(doc.edit().plane[6 * 64 + 14]), 0);
        QCOMPARE(recorder.kinds, std::vector<int>{25});
        QCOMPARE(view.lastStrokeRect(), (CanvasRect{10, 6, 13, 6}));
        QCOMPARE(QString::fromStdString(reporter.statuses.back()), QString("13,6"));
        // The stroke's screen rectangle was repainted, not the whole window.
        const QRect strokeOnScreen(10 * 4, 6 * 4, 4 * 4, 4);
        QVERIFY(QRegion(strokeOnScreen).subtracted(spy.painted).isEmpty());
        QCOMPARE(spy.painted.boundingRect(), strokeOnScreen);
        const QImage shot = vp->grab().toImage();
        QCOMPARE(shot.pixelColor(11 * 4 + 1, 6 * 4 + 1), QColor(255, 0, 0));
        QCOMPARE(shot.pixelColor(20 * 4, 6 * 4), QColor(255, 255, 255));
    }

    void ctrlWheelZoomsAroundThePointerAndTheWheelAloneScrolls() {
        Options options;
        options.enable_zoom_center = true;  // the wheel keeps the pointer's pixel all the same
        DrawingState state(options);
        RecordingReporter reporter;
        CKelodrawDoc doc;
        QVERIFY(doc.initialise(200, 150, Palette{}, 0));
        CKelodrawView view(doc, state, reporter);
        QVERIFY(view.initialise());
        view.setZoomIndex(3);  // factor 4
        CanvasWidget widget(&view);
        widget.resize(300, 240);
        widget.show();
        QVERIFY(QTest::qWaitForWindowExposed(&widget));
        const auto wheel = [&](int angle, Qt::KeyboardModifiers modifiers) {
            const QPointF at(100, 80);
            QWheelEvent e(at, widget.viewport()->mapToGlobal(at), QPoint(), QPoint(0, angle), Qt::NoButton, modifiers,
                          Qt::NoScrollPhase, false);
            QApplication::sendEvent(widget.viewport(), &e);
        };
        int x, y;
        view.windowToImage(100, 80, x, y);
        QCOMPARE(QPoint(x, y), QPoint(25, 20));
        wheel(120, Qt::ControlModifier);
        QCOMPARE(view.zoomIndex(), 4);
        view.windowToImage(100, 80, x, y);
        QCOMPARE(QPoint(x, y), QPoint(25, 20));
        wheel(60, Qt::ControlModifier);  // half a notch (a touchpad): nothing yet
        QCOMPARE(view.zoomIndex(), 4);
        wheel(60, Qt::ControlModifier);
        QCOMPARE(view.zoomIndex(), 5);
        const int scrollY = view.scrollY();
        wheel(-120, Qt::NoModifier);  // the wheel alone scrolls down
        QCOMPARE(view.zoomIndex(), 5);
        QVERIFY(view.scrollY() > scrollY);
        view.windowToImage(100, 80, x, y);
        wheel(-240, Qt::ControlModifier);
        QCOMPARE(view.zoomIndex(), 3);  // where the scroll range allows, the pixel stays too
        int x2, y2;
        view.windowToImage(100, 80, x2, y2);
        QCOMPARE(QPoint(x2, y2), QPoint(x, y));
    }

    void barsFollowTheDrawingState() {
        Options options;
        DrawingState state(options);
        OptionBar bar(state);
        auto* width = bar.findChildren<QSpinBox*>().first();
        width->setValue(4);
        QCOMPARE(int(options.pen_width), 4);
        QCOMPARE(state.penMaskWidth(), 4);
        state.setPenWidth(7);
        QCOMPARE(width->value(), 7);
    }
};

QTEST_MAIN(CanvasWidgetTest)
#include "canvas_widget_qtest.moc"
