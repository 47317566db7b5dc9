// The animation frame window as a tool window of the main frame: its Window
// menu items, capture on an image window, GIF frame records, closing images.
#include "kelo/animation/gui/CAnmFrameChild.h"
#include "kelo/animation/gui/CAnmPlayerWindow.h"
#include "kelo/animation/gui/FrameList.h"
#include "kelo/animation/gui/FramePropertiesWindow.h"
#include "kelo/document/NewDocument.h"
#include "kelo/document/palette/BuiltinPalettes.h"
#include "kelo/editing/DrawingState.h"
#include "kelo/editing/canvas/KelodrawView.h"
#include "kelo/shell/gui/ImageWindow.h"
#include "kelo/shell/gui/MainFrame.h"
#include "kelo/shell/gui/WindowLayout.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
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

    void thePlayerIsAToolWindowThatFollowsTheImageWindows() {
        Options options;
        options.enable_scroll_center = true;
        DrawingState state(options);
        MainFrame frame(options, state);
        CAnmPlayerWindow* player = frame.animationPlayer();
        QVERIFY(player);
        QVERIFY(!player->isVisible());
        const auto& windows = frame.windowLayout().toolWindows();
        const auto registered = std::find_if(windows.begin(), windows.end(),
                                             [](const auto& w) { return std::string(w.name) == "AnmDlg"; });
        QVERIFY(registered != windows.end());
        QCOMPARE(registered->window, static_cast<QWidget*>(player));
        QCOMPARE(registered->defaultSize, QSize(220, 280));
        QAction* show = frame.commands().find("ID_MENU_SHOW_ANIMATION_PLAYER");
        QVERIFY(show);
        QCOMPARE(show->text().section('\t', 0, 0), QString::fromUtf8("アニメーション プレイヤ(&M)"));
        show->trigger();
        QVERIFY(player->isVisible());
        show->trigger();
        QVERIFY(!player->isVisible());
        CAnmFrameChild* frames = frame.animationFrameWindow();
        frames->findAction(QString::fromUtf8("設定(&T)"), QString::fromUtf8("再生ウィンドウ表示(&P)"))->trigger();
        QVERIFY(player->isVisible());

        // Two frames far apart on a large image: following scrolls its window.
        ImageWindow* sheet = frame.addDocument(image(400, 300));
        AnmPattern& pattern = frames->patternSet().ensurePattern();
        for (const int x : {20, 300}) {
            AnmFrame f;
            f.window = sheet->windowId();
            f.srcX = x;
            f.srcY = 200;
            f.width = 16;
            f.height = 16;
            f.delay = 10;
            pattern.insertFrame(pattern.frameCount(), f);
        }
        frames->imagesChanged();
        QCOMPARE(player->frameText(), QString("1/2"));
        player->findAction(QString::fromUtf8("ｴﾃﾞｨｯﾄｳｨﾝﾄﾞｳに反映(&E)"))->trigger();
        player->player().showFirst();
        CKelodrawView& view = sheet->view();
        const int visible = view.clientWidth() / view.zoom();
        QCOMPARE(view.scrollX(), 28 - visible / 2);
        player->findAction(QString::fromUtf8("再生(&P)"))->trigger();
        QTRY_VERIFY(!player->player().playing());
        QCOMPARE(view.scrollX(), 308 - visible / 2);

        // An edit of the image shows in the player while it is stopped.
        sheet->document().layer(0).plane[std::size_t(200) * 400 + 300] = 9;
        emit sheet->documentChanged();
        const PaletteEntry& e = sheet->document().palette[9];
        QTRY_COMPARE(player->player().canvas().pixels[0], (std::uint32_t(e.red) << 16) | (std::uint32_t(e.green) << 8) | e.blue);
        // The exports are installed.
        frames->menus()->actions()[0]->menu()->aboutToShow();
        QVERIFY(frames->findAction(QString::fromUtf8("ﾌｧｲﾙ(&F)"), QString::fromUtf8("動画をAVI形式で保存(&A)..."))->isEnabled());
        sheet->document().modified = false;
    }
};

QTEST_MAIN(MainFrameAnimationTest)
#include "main_frame_animation_qtest.moc"
