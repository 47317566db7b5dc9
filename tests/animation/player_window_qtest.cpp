// The player window "アニメーション プレイヤ" driven as a user would: its menu,
// the bars and the status line, the canvas at its zooms and in tile view,
// playback on its real timer, and the frame window's signals.
#include "animation/AnmTestWindows.h"

#include "kelo/animation/gui/CAnmFrameChild.h"
#include "kelo/animation/gui/CAnmPlayerWindow.h"
#include "kelo/animation/gui/PlayerCanvas.h"
#include "kelo/animation/gui/PlayerSettingsDialog.h"
#include "kelo/base/AnimationWindowSettings.h"
#include "kelo/base/Reporter.h"
#include "kelo/editing/DrawingState.h"

#include <QAction>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QMenu>
#include <QMenuBar>
#include <QRadioButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QtTest>

#include <memory>

using namespace kelo;

namespace {

QString u(const char* text) { return QString::fromUtf8(text); }

// A frame window with three 10 × 10 frames of a 40 × 10 sheet, and the player.
struct Rig {
    Options options;
    DrawingState state{options};
    RecordingReporter reporter;
    test::TestWindows windows;
    AnimationWindowSettings settings;
    ImageWindowId sheet = windows.open("sheet", 40, 10);
    bool scrollCentre = true;
    std::unique_ptr<CAnmFrameChild> frames;
    std::unique_ptr<CAnmPlayerWindow> window;

    explicit Rig(int delay = 100) {
        frames = std::make_unique<CAnmFrameChild>(windows, state, reporter, settings, nullptr);
        AnmPattern& p = frames->patternSet().ensurePattern();
        for (int i = 0; i < 3; ++i) p.insertFrame(i, test::sheetFrame(sheet, 10 * i, delay));
        window = std::make_unique<CAnmPlayerWindow>(*frames, windows, settings.player, reporter,
                                                    [this] { return scrollCentre; });
        emit frames->patternsChanged();
    }
    ~Rig() {
        window.reset();
        frames.reset();
    }
    QAction* item(const char* caption) const {
        QAction* a = window->findAction(u(caption));
        if (!a) qFatal("no item %s", caption);
        return a;
    }
};

} // namespace

class PlayerWindowTest : public QObject {
    Q_OBJECT
private slots:
    void windowHasItsTitleItemsAndStatusTexts() {
        Rig rig;
        QCOMPARE(rig.window->windowTitle(), u("アニメーション プレイヤ"));
        QCOMPARE(rig.window->objectName(), QString("AnmDlg"));
        QCOMPARE(rig.window->size(), QSize(220, 280));
        QCOMPARE(rig.window->menus()->actions().front()->text(), u("設定(&T)"));
        for (const char* caption :
             {"最初のﾌﾚｰﾑ表示(&F)", "再生(&P)", "逆再生(&C)", "停止(&S)", "最初のﾌﾚｰﾑ → 最後のﾌﾚｰﾑ(&O)",
              "最初のﾌﾚｰﾑ → 最後のﾌﾚｰﾑ → 最初のﾌﾚｰﾑ(&T)", "最初のﾌﾚｰﾑ → 最後のﾌﾚｰﾑ  繰り返し(&L)", "ﾀｲﾙ状に表示(&I)",
              "ｴﾃﾞｨｯﾄｳｨﾝﾄﾞｳに反映(&E)", "背景ｸﾘｱ後にﾌﾚｰﾑ表示(&L)", "その他の設定(&O)...", "通常ｶｰｿﾙ(&N)", "等倍(&1)",
              "32 倍"})
            rig.item(caption);
        QCOMPARE(rig.window->frameText(), QString("1/3"));
        QCOMPARE(rig.window->zoomText(), u("等倍"));
        QCOMPARE(rig.window->speedText(), QString("100%"));
        QVERIFY(rig.item("最初のﾌﾚｰﾑ → 最後のﾌﾚｰﾑ(&O)")->isChecked());
        QVERIFY(rig.item("背景ｸﾘｱ後にﾌﾚｰﾑ表示(&L)")->isChecked());
        QVERIFY(!rig.item("停止(&S)")->isEnabled());
        // Without frames the count reads 0/0.
        rig.frames->patternSet().clear();
        emit rig.frames->patternsChanged();
        QCOMPARE(rig.window->frameText(), QString("0/0"));
    }

    void speedBarHasItsRangeStepsAndReset() {
        Rig rig;
        QScrollBar* speed = rig.window->speedScroll();
        QCOMPARE(speed->minimum(), rig.settings.player.m_SpeedMin);
        QCOMPARE(speed->maximum(), rig.settings.player.m_SpeedMax);
        QCOMPARE(speed->singleStep(), 1);
        QCOMPARE(speed->pageStep(), 10);
        QCOMPARE(speed->value(), 100);
        speed->triggerAction(QAbstractSlider::SliderPageStepAdd);
        QCOMPARE(rig.window->speedText(), QString("110%"));
        speed->setValue(250);
        QCOMPARE(rig.window->player().speed(), 250);
        rig.window->speedReset()->click();
        QCOMPARE(speed->value(), 100);
        QCOMPARE(rig.window->speedText(), QString("100%"));
    }

    void zoomAndTileViewShowTheCanvasAsTheyShould() {
        Rig rig;
        rig.window->show();
        PlayerCanvas* canvas = rig.window->canvas();
        canvas->resize(160, 120);
        QCoreApplication::processEvents();
        rig.item("4 倍(&4)")->trigger();
        QCOMPARE(rig.window->zoomText(), u("4 倍"));
        QVERIFY(rig.item("4 倍(&4)")->isChecked());
        const CKelodrawDoc& doc = rig.windows.doc(rig.sheet);
        const auto colour = [&](int index) {
            const PaletteEntry& e = doc.palette[std::size_t(index)];
            return qRgb(e.red, e.green, e.blue);
        };
        // 40 × 40 in the middle of the window: pixel (3, 2) of frame 0 at 4×.
        QImage picture = canvas->picture();
        const int left = (picture.width() - 40) / 2, top = (picture.height() - 40) / 2;
        QCOMPARE(picture.pixel(left + 13, top + 9), colour(23));
        QVERIFY(picture.pixel(left - 1, top) != colour(0));
        // Tile view: the canvas again to the right, and white past three repeats.
        rig.settings.player.m_MinRoundX = 2;
        rig.item("ﾀｲﾙ状に表示(&I)")->trigger();
        QVERIFY(rig.settings.player.m_Tile);
        picture = canvas->picture();
        QCOMPARE(picture.pixel(13, 9), colour(23));
        QCOMPARE(picture.pixel(40 + 13, 9), colour(23));
        QCOMPARE(picture.pixel(80 + 2, 9), qRgb(255, 255, 255));
    }

    void playbackRunsOnItsTimerAndStopsAtTheEnd() {
        Rig rig(15);
        rig.window->show();
        rig.item("最初のﾌﾚｰﾑ → 最後のﾌﾚｰﾑ → 最初のﾌﾚｰﾑ(&T)")->trigger();
        QElapsedTimer clock;
        clock.start();
        rig.item("再生(&P)")->trigger();
        QVERIFY(rig.item("再生(&P)")->isChecked());
        QVERIFY(rig.item("停止(&S)")->isEnabled());
        QStringList seen{rig.window->frameText()};
        QTRY_VERIFY_WITH_TIMEOUT(([&] {
                                     if (seen.back() != rig.window->frameText()) seen << rig.window->frameText();
                                     return !rig.window->player().playing();
                                 }()),
                                 5000);
        // Five frames of 15 ms: the last one ends 75 ms after the start.
        QVERIFY(clock.elapsed() >= 75);
        QCOMPARE(seen.front(), QString("1/3"));
        QCOMPARE(rig.window->frameText(), QString("1/3"));
        QVERIFY(!rig.item("再生(&P)")->isChecked());
    }

    void theFrameWindowsSignalsReachThePlayer() {
        Rig rig;
        rig.window->hide();
        emit rig.frames->playerRequested();
        QVERIFY(rig.window->isVisible());
        rig.item("最初のﾌﾚｰﾑ → 最後のﾌﾚｰﾑ  繰り返し(&L)")->trigger();
        rig.item("逆再生(&C)")->trigger();
        QVERIFY(rig.item("逆再生(&C)")->isChecked());
        QCOMPARE(rig.window->player().currentHold(), 100);
        rig.frames->patternSet().previewDelay = 40;
        emit rig.frames->delayPreviewChanged();
        QCOMPARE(rig.window->player().currentHold(), 40);
        emit rig.frames->animationOpening();
        QVERIFY(!rig.window->player().playing());
        rig.item("再生(&P)")->trigger();
        rig.window->hide();  // closing the window stops playback
        QVERIFY(!rig.window->player().playing());
    }

    void reflectingAsksForTheScrollSettingFirst() {
        Rig rig;
        rig.scrollCentre = false;
        rig.item("ｴﾃﾞｨｯﾄｳｨﾝﾄﾞｳに反映(&E)")->trigger();
        QCOMPARE(rig.reporter.lastMessage(), std::string(kFollowNeedsScrollCentre));
        QVERIFY(rig.settings.player.m_ToEditEnable);
        rig.item("ｴﾃﾞｨｯﾄｳｨﾝﾄﾞｳに反映(&E)")->trigger();
        QVERIFY(!rig.settings.player.m_ToEditEnable);
        QCOMPARE(rig.reporter.messages.size(), std::size_t(1));
    }

    void otherSettingsChangeTheRangeAndTheBars() {
        Rig rig;
        rig.window->show();
        PlayerSettingsDialog dialog(rig.settings.player);
        QCOMPARE(dialog.speedMinBox()->value(), 10);
        QVERIFY(dialog.followTypeButton(0)->isChecked());
        dialog.speedMinBox()->setValue(300);
        dialog.speedMaxBox()->setValue(50);  // given the wrong way round
        dialog.followTypeButton(1)->setChecked(true);
        dialog.roundXBox()->setValue(5);
        dialog.statusBarBox()->setChecked(false);
        dialog.subToolBarBox()->setChecked(false);
        const AnimationPlayerSettings s = dialog.settings();
        QCOMPARE(s.m_SpeedMin, 50);
        QCOMPARE(s.m_SpeedMax, 300);
        QCOMPARE(int(s.m_btToEditType), 1);
        QCOMPARE(s.m_MinRoundX, 5);
        QVERIFY(!s.m_EnableStatusBar);
        // The window takes them as the dialog's OK would leave them.
        QTimer::singleShot(0, [] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* d = qobject_cast<PlayerSettingsDialog*>(w); d && d->isVisible()) {
                    d->speedMinBox()->setValue(150);
                    d->statusBarBox()->setChecked(false);
                    d->accept();
                }
        });
        rig.item("その他の設定(&O)...")->trigger();
        QCOMPARE(rig.settings.player.m_SpeedMin, 150);
        QCOMPARE(rig.window->player().speed(), 150);  // the speed is held to the new range
        QCOMPARE(rig.window->speedScroll()->minimum(), 150);
        QVERIFY(!rig.window->statusLine()->isVisible());
    }
};

QTEST_MAIN(PlayerWindowTest)
#include "player_window_qtest.moc"
