// The paint tool's option controls edit the drawing state and follow it; the
// texture list drops a chosen image once it is no longer open.
#include "kelo/document/KelodrawDoc.h"
#include "kelo/editing/DrawingState.h"
#include "kelo/editing/gui/PaintOptions.h"

#include <QCheckBox>
#include <QComboBox>
#include <QtTest>

using namespace kelo;

class PaintOptionsTest : public QObject {
    Q_OBJECT
private slots:
    void controlsEditTheDrawingState() {
        Options options;
        DrawingState state(options);
        PaintOptions w(state);
        w.styleBox()->setCurrentIndex(2);
        w.gradientBox()->setCurrentIndex(3);
        w.toneBox()->setChecked(true);
        w.relativeBox()->setChecked(true);
        QCOMPARE(int(options.pen_paint_type), 2);
        QCOMPARE(int(options.pen_paint_grad), 3);
        QVERIFY(state.tone);
        QVERIFY(state.relativeGradient);
        QCOMPARE(w.toneBox()->text(), QString::fromUtf8("トーン使用"));
        QCOMPARE(w.relativeBox()->text(), QString::fromUtf8("相対グラデーション"));

        // Changes made elsewhere show.
        options.pen_paint_type = 4;
        options.pen_paint_grad = 0;
        state.tone = false;
        state.notifyChanged();
        QCOMPARE(w.styleBox()->currentIndex(), 4);
        QCOMPARE(w.gradientBox()->currentIndex(), 0);
        QVERIFY(!w.toneBox()->isChecked());
    }

    void textureListFollowsTheOpenImages() {
        Options options;
        DrawingState state(options);
        PaintOptions w(state);
        CKelodrawDoc a, b;
        w.setOpenImages({{&a, "a.kel"}, {&b, "b.kel"}});
        QCOMPARE(w.textureBox()->count(), 3);
        QCOMPARE(w.textureBox()->itemText(0), QString::fromUtf8("なし"));
        w.textureBox()->setCurrentIndex(2);
        QCOMPARE(state.texture, &b);

        // a closes: b stays chosen at its new place.
        w.setOpenImages({{&b, "b.kel"}});
        QCOMPARE(state.texture, &b);
        QCOMPARE(w.textureBox()->currentIndex(), 1);
        // b closes: no texture.
        w.setOpenImages({{&a, "a.kel"}});
        QCOMPARE(state.texture, static_cast<const CKelodrawDoc*>(nullptr));
        QCOMPARE(w.textureBox()->currentIndex(), 0);
    }
};

QTEST_MAIN(PaintOptionsTest)
#include "fill_paint_options_qtest.moc"
