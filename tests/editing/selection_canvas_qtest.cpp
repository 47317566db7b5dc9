// A selection made and dragged with real mouse events on the canvas widget:
// the rectangle tool selects what was dragged over, the cursor turns into
// the move cursor over it, a drag moves its pixels, and the marching border
// shows on screen.
#include "CanvasFixture.h"

#include "kelo/document/KelodrawDoc.h"
#include "kelo/editing/DrawingState.h"
#include "kelo/editing/UndoRecorder.h"
#include "kelo/editing/gui/CanvasWidget.h"
#include "kelo/editing/gui/QtTextRenderer.h"
#include "kelo/editing/selection/ViewSelection.h"
#include "kelo/base/Reporter.h"

#include <QtTest>

using namespace kelo;

namespace {
using Recorder = kelo::test::KindRecorder;  // the kinds recorded
} // namespace

class SelectionCanvasTest : public QObject {
    Q_OBJECT
private slots:
    void dragSelectsAndMoves() {
        Options options;
        options.sel_show_type = 1;  // black and white dashes
        DrawingState state(options);
        RecordingReporter reporter;
        CKelodrawDoc doc;
        Palette pal{};
        for (int i = 0; i < 256; ++i) pal[i] = rgb(std::uint8_t(i), 0, 128);
        QVERIFY(doc.initialise(40, 30, pal, 0));
        for (int y = 4; y < 8; ++y)
            for (int x = 4; x < 10; ++x) doc.edit().plane[std::size_t(y) * 40 + x] = 9;
        Recorder recorder;
        CKelodrawView view(doc, state, reporter);
        view.setUndoRecorder(&recorder);
        QVERIFY(view.initialise());
        view.setZoomIndex(3);  // factor 4
        CanvasWidget widget(&view);
        widget.resize(240, 200);
        widget.show();
        QVERIFY(QTest::qWaitForWindowExposed(&widget));
        QWidget* port = widget.viewport();
        auto at = [](int x, int y) { return QPoint(x * 4 + 1, y * 4 + 1); };

        state.setTool(ID_SELECT_BOX);
        QTest::mousePress(port, Qt::LeftButton, {}, at(4, 4));
        QMouseEvent move(QEvent::MouseMove, at(9, 7), port->mapToGlobal(at(9, 7)), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QCoreApplication::sendEvent(port, &move);
        QTest::mouseRelease(port, Qt::LeftButton, {}, at(9, 7));
        ViewSelection& sel = view.selection();
        QVERIFY(sel.exists());
        QCOMPARE(sel.area().bounds(), (CanvasRect{4, 4, 9, 7}));
        QCOMPARE(recorder.kinds, std::vector<int>{26});

        // The border is on screen: the top-left corner of the selection is a dash pixel.
        const std::uint32_t corner = view.screenBits()[std::size_t(4 * 4) * view.screenWidth() + 4 * 4];
        QVERIFY(corner == 0xFF000000u || corner == 0xFFFFFFFFu);

        QMouseEvent over(QEvent::MouseMove, at(6, 5), port->mapToGlobal(at(6, 5)), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QCoreApplication::sendEvent(port, &over);
        QCOMPARE(port->cursor().shape(), Qt::SizeAllCursor);

        QTest::mousePress(port, Qt::LeftButton, {}, at(6, 5));
        QMouseEvent drag(QEvent::MouseMove, at(16, 15), port->mapToGlobal(at(16, 15)), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QCoreApplication::sendEvent(port, &drag);
        QTest::mouseRelease(port, Qt::LeftButton, {}, at(16, 15));
        QCOMPARE(sel.area().bounds(), (CanvasRect{14, 14, 19, 17}));
        QCOMPARE(recorder.kinds, (std::vector<int>{26, 27}));
        QCOMPARE(int(doc.edit().plane[std::size_t(14) * 40 + 14]), 9);
        QCOMPARE(int(doc.edit().plane[std::size_t(4) * 40 + 4]), 0);  // lifted: the background colour
        QCOMPARE(view.strokeBaseCopy(), doc.edit().plane);
        // Drawing is kept inside the moved selection.
        QCOMPARE(int(view.drawEnableMask()[std::size_t(14) * 40 + 14]), 1);
        QCOMPARE(int(view.drawEnableMask()[std::size_t(4) * 40 + 4]), 0);
    }

    void japaneseTextIsDrawnWithoutAntiAliasing() {
        QtTextRenderer fonts;
        TextStyle style;
        style.face = "Noto Sans CJK JP";
        style.height = 24;
        const std::string text = "ドット絵";
        const TextExtent e = fonts.measure(style, text);
        QVERIFY(e.width > 3 * 20);
        QVERIFY(e.height >= 24);
        std::vector<std::uint8_t> plane(std::size_t(e.width + 64) * e.height, 0);
        fonts.draw(style, text, 32, 0, plane.data(), e.width + 64, e.height);
        std::size_t on = 0;
        for (std::uint8_t v : plane) {
            QVERIFY(v == 0 || v == 1);
            on += v;
        }
        QVERIFY(on > 100);
        // Wider characters take more room.
        style.width = 40;
        QVERIFY(fonts.measure(style, text).width > e.width);
    }
};

QTEST_MAIN(SelectionCanvasTest)
#include "selection_canvas_qtest.moc"
