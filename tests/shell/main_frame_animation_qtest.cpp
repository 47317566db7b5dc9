// The animation frame window as a tool window of the main frame: its Window
// menu items, capture on an image window, GIF frame records, closing images.
#include "kelo/animation/gui/CAnmFrameChild.h"
#include "kelo/animation/gui/FrameList.h"
#include "kelo/animation/gui/FramePropertiesWindow.h"
#include "kelo/document/NewDocument.h"
#include "kelo/document/palette/BuiltinPalettes.h"
#include "kelo/editing/DrawingState.h"
#include "kelo/editing/canvas/KelodrawView.h"
#include "kelo/shell/gui/ImageWindow.h"
#include "kelo/shell/gui/MainFrame.h"

#include <QAction>
#include <QMdiSubWindow>
#include <QTreeWidget>
#include <QtTest>

using namespace kelo;

class MainFrameAnimationTest : public QObject {
    Q_OBJECT

    static std::unique_ptr<CKelodrawDoc> image(int w, int h) {
        Palette palette;
        builtinPalette(kPaletteKelo256, palette);
        return createNewDocument({w, h, 0, 0}, palette);
    }

private slots:
    void windowMenuShowsTheFrameWindowAndItsProperties() {
        Options options;
        DrawingState state(options);
        MainFrame frame(options, state);
        CAnmFrameChild* frames = frame.animationFrameWindow();
        QVERIFY(frames);
        QVERIFY(!frames->isVisible());
        QAction* show = frame.commands().find("ID_MENU_SHOW_ANIMATION_WINDOW");
        QVERIFY(show);
        QCOMPARE(show->text().section('\t', 0, 0), QString::fromUtf8("アニメーション フレーム(&A)"));
        show->trigger();
        QVERIFY(frames->isVisible());
        frame.commands().refresh();
        QVERIFY(show->isChecked());
        QAction* properties = frame.commands().find("ID_MENU_SHOW_FRAME_PRORPATY");
        properties->trigger();
        QVERIFY(frames->propertiesWindow()->isVisible());
        show->trigger();
        QVERIFY(!frames->isVisible());
    }

    void imagesCaptureAndHandOverGifFramesAndKeepTheirNamesWhenClosed() {
        Options options;
        DrawingState state(options);
        MainFrame frame(options, state);
        CAnmFrameChild* frames = frame.animationFrameWindow();

        auto gif = image(64, 16);
        gif->suggestedName = "walk";
        gif->frameList.push_back({0, 0, 16, 16, 0, 70, 0, 0, true, 3});
        gif->frameList.push_back({16, 0, 16, 16, 0, 90, 4, 0, false, 0});
        ImageWindow* walk = frame.addDocument(std::move(gif));
        QVERIFY(walk);
        QVERIFY(walk->document().frameList.empty());  // taken over
        AnmPattern* pattern = frames->patternSet().currentPattern();
        QVERIFY(pattern);
        QCOMPARE(pattern->frameCount(), 2);
        QCOMPARE(pattern->frames[1].delay, 90);
        QCOMPARE(pattern->frames[1].window, walk->windowId());
        QCOMPARE(pattern->width, 20);

        ImageWindow* sheet = frame.addDocument(image(40, 30));
        frames->setCaptureMethod(kCaptureEveryFrame);  // the pattern has frames of another size
        frames->startCapture();
        QCOMPARE(state.tool, int(kToolFrameRect));
        CKelodrawView& view = sheet->view();
        const int z = view.zoom();
        view.leftButtonDown((2 - view.scrollX()) * z, (3 - view.scrollY()) * z, 0);
        view.mouseMove((9 - view.scrollX()) * z, (5 - view.scrollY()) * z, 0);
        view.leftButtonUp((9 - view.scrollX()) * z, (5 - view.scrollY()) * z, 0);
        pattern = frames->patternSet().currentPattern();
        QCOMPARE(pattern->frameCount(), 3);
        QCOMPARE(pattern->frames[2].window, sheet->windowId());
        QCOMPARE(pattern->frames[2].width, 8);
        QCOMPARE(frames->list()->topLevelItemCount(), 3);
        QVERIFY(frames->list()->topLevelItem(2)->text(2).startsWith(sheet->title()));

        const QString title = walk->title();
        walk->document().modified = false;  // nothing to ask
        walk->parentWidget()->close();       // its sub-window
        QTRY_COMPARE(frame.images().size(), 1);
        QTRY_COMPARE(QString::fromStdString(pattern->frames[0].windowTitle), title);
        QCOMPARE(pattern->frameCount(), 3);  // the frames stay
        QTRY_VERIFY(frames->list()->topLevelItem(0)->foreground(2) !=
                    frames->list()->topLevelItem(2)->foreground(2));  // greyed
        frames->endCapture();
        frames->setCaptureMethod(kCaptureFirstFrameSize);
        sheet->document().modified = false;
    }
};

QTEST_MAIN(MainFrameAnimationTest)
#include "main_frame_animation_qtest.moc"
