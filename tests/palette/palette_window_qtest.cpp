// The palette window bound to a document, driven as a user would.
#include "palette/PaletteTestHost.h"

#include "kelo/editing/DrawingState.h"
#include "kelo/editing/history/UndoMenu.h"
#include "kelo/palette/gui/CPaletteDlg.h"
#include "kelo/palette/gui/PaletteGrid.h"
#include "kelo/base/Options.h"
#include "kelo/base/SettingsStore.h"

#include <QAction>
#include <QImage>
#include <QLineEdit>
#include <QScrollBar>
#include <QtTest>

#include <map>
#include <string>

using namespace kelo;

namespace {
struct MapStore : SettingsStore {
    std::map<std::string, std::int32_t> ints;
    static std::string key(std::string_view section, std::string_view k) {
        return std::string(section) + "/" + std::string(k);
    }
    std::int32_t readInt(std::string_view section, std::string_view k, std::int32_t fallback) override {
        auto it = ints.find(key(section, k));
        return it == ints.end() ? fallback : it->second;
    }
    void writeInt(std::string_view section, std::string_view k, std::int32_t value) override {
        ints[key(section, k)] = value;
    }
    std::string readString(std::string_view, std::string_view, std::string_view fallback) override {
        return std::string(fallback);
    }
    void writeString(std::string_view, std::string_view, std::string_view) override {}
};
} // namespace

class PaletteWindowTest : public QObject {
    Q_OBJECT
private slots:
    void clickSetsTheColourPairAndShowsTheEntry() {
        kelo::test::PaletteFixture f(8, 8);
        RecordingReporter appReporter;
        Options options;
        DrawingState state(options);
        CPaletteDlg window(appReporter, nullptr);
        window.setDrawingState(&state);
        window.resize(260, 360);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        // Without a document: black grid, colour controls and commands disabled.
        QVERIFY(!window.channelBar(0)->isEnabled());
        QVERIFY(!window.findAction(QStringLiteral("反転(&F)"))->isEnabled());
        // The window-style settings stay available; the display of values does not.
        for (const char* text : {"ツールバー(&T)", "ステータスバー(&S)", "3D枠(&3)", "常に手前に表示(&M)", "閉じる(&C)"})
            QVERIFY2(window.findAction(QString::fromUtf8(text))->isEnabled(), text);
        for (const char* text : {"エディットボックス（変化低速）", "テキスト（変化高速）", "RGB値を16進数で表示(&H)",
                                 "ベタ塗り（高速）", "ﾊﾟﾀｰﾝを使って綺麗に表示（低速）",
                                 "スクロールバーを15ビット単位で動かす(&B)", "全てを選択(&A)", "近似色(&C)",
                                 "背景色と描画色の交換(&X)", "未使用色の削除と整理(&E)", "新規作成(&N)"})
            QVERIFY2(!window.findAction(QString::fromUtf8(text))->isEnabled(), text);
        {
            const QImage shot = window.grid()->grab().toImage();
            QCOMPARE(shot.pixelColor(window.grid()->cellRect(100).center()), QColor(0, 0, 0));
        }

        window.bind(&f.doc(), f.history.get(), &f.host);
        QVERIFY(window.channelBar(0)->isEnabled());
        QVERIFY(window.findAction(QStringLiteral("反転(&F)"))->isEnabled());
        QVERIFY(!window.findAction(QStringLiteral("選択範囲解除(&P)"))->isEnabled());
        QVERIFY(window.findAction(QStringLiteral("RGB値を16進数で表示(&H)"))->isEnabled());
        QVERIFY(window.findAction(QStringLiteral("スクロールバーを15ビット単位で動かす(&B)"))->isEnabled());

        PaletteGrid* grid = window.grid();
        QTest::mouseClick(grid, Qt::LeftButton, {}, grid->cellRect(37).center());
        QCOMPARE(window.operations().drawingColour(), 37);
        QCOMPARE(f.doc().paletteState.drawingColour, 37);
        QCOMPARE(int(state.col1), 37);
        QCOMPARE(window.sampleNumber(false), QStringLiteral("37"));
        // Entry 37 of the editor's palette is (0, 192, 0).
        QCOMPARE(window.channelText(0), QStringLiteral("0"));
        QCOMPARE(window.channelText(1), QStringLiteral("192"));
        QCOMPARE(window.channelText(2), QStringLiteral("0"));
        QCOMPARE(window.channelBar(1)->value(), 192);

        QTest::mouseClick(grid, Qt::RightButton, {}, grid->cellRect(200).center());
        QCOMPARE(window.operations().backgroundColour(), 200);
        QCOMPARE(int(state.col2), 200);
        QCOMPARE(window.sampleNumber(true), QStringLiteral("200"));
        QCOMPARE(window.channelText(1), QStringLiteral("128"));  // (0, 128, 64)

        // Hexadecimal display and text display.
        CPaletteDlg::Display d = window.display();
        d.rgbShowHex = 1;
        d.rgbShowType = 1;
        window.setDisplay(d);
        QCOMPARE(window.channelText(1), QStringLiteral("80"));
        QCOMPARE(window.channelText(2), QStringLiteral("40"));
        QVERIFY(!window.channelEdit(0)->isVisible());

        // A line step of the green bar changes the current entry and records kind 0.
        window.channelBar(1)->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        QCOMPARE(int(f.palette()[200].green), 129);
        QCOMPARE(window.channelText(1), QStringLiteral("81"));
        QCOMPARE(f.history->count(), std::size_t(1));
        QCOMPARE(int(f.history->entry(0).kind), 0);
        QVERIFY(window.findAction(QStringLiteral("元に戻す(&U) - ｶﾗｰﾊﾟﾚｯﾄ RGB値変更\tCtrl+Z")) != nullptr);
        window.findAction(QStringLiteral("元に戻す(&U) - ｶﾗｰﾊﾟﾚｯﾄ RGB値変更\tCtrl+Z"))->trigger();
        QCOMPARE(int(f.palette()[200].green), 128);
        QCOMPARE(window.channelText(1), QStringLiteral("80"));

        // A pick from the canvas reaches the window through the drawing state.
        state.setColours(5, 6);
        QCOMPARE(window.sampleNumber(false), QStringLiteral("5"));
        QCOMPARE(f.doc().paletteState.backgroundColour, 6);

        // Range mode: a drag selects and the status line tells the range.
        window.setMode(kPaletteModeRange);
        QTest::mousePress(grid, Qt::LeftButton, {}, grid->cellRect(20).center());
        QTest::mouseMove(grid, grid->cellRect(23).center());
        QMouseEvent move(QEvent::MouseMove, grid->cellRect(23).center(), grid->mapToGlobal(grid->cellRect(23).center()),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(grid, &move);
        QTest::mouseRelease(grid, Qt::LeftButton, {}, grid->cellRect(23).center());
        QCOMPARE(f.doc().paletteState.selected.extent, 3);
        QCOMPARE(window.statusText(), QStringLiteral("ｶﾗｰﾊﾟﾚｯﾄ番号 (20)～(23)  (4)個"));
        QVERIFY(window.findAction(QStringLiteral("選択範囲解除(&P)"))->isEnabled());

        // Pressing the lit action again turns it off.
        window.setAction(kPaletteActionSwap);
        QCOMPARE(window.action(), int(kPaletteActionSwap));
        window.setAction(kPaletteActionSwap);
        QCOMPARE(window.action(), int(kPaletteActionNone));

        window.bind(nullptr, nullptr, nullptr);
        QVERIFY(!window.channelBar(0)->isEnabled());
        QCOMPARE(window.sampleNumber(false), QStringLiteral("0"));
    }

    // Moves of entries together with their pixels take the colour pair along:
    // the sample numbers and the pen follow at once, and undo and redo put
    // them back with the entries.
    void colourPairFollowsMovedEntriesAndTheirUndo() {
        kelo::test::PaletteFixture f(4, 2);
        Options options;
        DrawingState state(options);
        RecordingReporter appReporter;
        CPaletteDlg window(appReporter, nullptr);
        window.setDrawingState(&state);
        window.bind(&f.doc(), f.history.get(), &f.host);
        window.resize(260, 360);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        PaletteGrid* grid = window.grid();
        auto shows = [&](int drawing, int background) {
            return window.sampleNumber(false) == QString::number(drawing) &&
                   window.sampleNumber(true) == QString::number(background) && state.col1 == drawing &&
                   state.col2 == background;
        };
        auto trigger = [&](const std::string& text) {
            QAction* a = window.findAction(QString::fromStdString(text));
            QVERIFY2(a, text.c_str());
            a->trigger();
        };

        // Rotate the whole palette by 3 with the position action.
        state.setColours(10, 254);
        window.findAction(QStringLiteral("全てを選択(&A)"))->trigger();
        window.setMode(kPaletteModeRange);
        window.setAction(kPaletteActionPosition);
        QTest::mousePress(grid, Qt::LeftButton, {}, grid->cellRect(40).center());
        QMouseEvent move(QEvent::MouseMove, grid->cellRect(43).center(), grid->mapToGlobal(grid->cellRect(43).center()),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(grid, &move);
        QTest::mouseRelease(grid, Qt::LeftButton, {}, grid->cellRect(43).center());
        QCOMPARE(int(f.history->undoKind()), 82);
        QVERIFY(shows(13, 1));
        trigger(undoItemText(82, "Ctrl+Z"));
        QVERIFY(shows(10, 254));
        trigger(redoItemText(82, "Ctrl+Y"));
        QVERIFY(shows(13, 1));

        // The compaction moves the pair too; its undo reaches the pen as well.
        for (std::size_t i = 0; i < f.doc().planeSize(); ++i) f.doc().edit().plane[i] = i % 2 ? 60 : 40;
        state.setColours(40, 60);
        trigger("未使用色の削除と整理(&E)");
        QVERIFY(shows(0, 1));
        trigger(undoItemText(85, "Ctrl+Z"));
        QVERIFY(shows(40, 60));
    }

    void displaySettingsAreReadAtCreationAndWrittenAtClosing() {
        MapStore store;
        store.ints["Dialog\\Palette/rgb_show_type"] = 1;
        store.ints["Dialog\\Palette/rgb_show_hex"] = 1;
        store.ints["Dialog\\Palette/enable_status"] = 0;
        store.ints["Dialog\\Palette/enable_15bit_scrbar"] = 1;
        RecordingReporter appReporter;
        {
            QWidget mainWindow;
            auto* window = new CPaletteDlg(appReporter, &store, &mainWindow);
            const CPaletteDlg::Display& d = window->display();
            QCOMPARE(d.rgbShowType, 1);
            QCOMPARE(d.rgbShowHex, 1);
            QCOMPARE(d.indexShowType, 0);
            QVERIFY(d.toolbar);
            QVERIFY(d.frame3d);
            QVERIFY(!d.status);
            QVERIFY(d.scrollBar15);
            QVERIFY(!d.topMost);
            QVERIFY(store.ints.count("Dialog\\Palette/index_show_type") == 0);  // nothing written yet

            CPaletteDlg::Display changed = d;
            changed.indexShowType = 1;
            changed.toolbar = false;
            changed.topMost = true;
            window->setDisplay(changed);
            QVERIFY(store.ints.count("Dialog\\Palette/index_show_type") == 0);
            // Closing the main window closes the palette window with it.
            mainWindow.close();
            const std::pair<const char*, int> expected[] = {
                {"rgb_show_type", 1},   {"rgb_show_hex", 1},    {"index_show_type", 1},     {"enable_toolbar", 0},
                {"enable_3d_frame", 1}, {"enable_status", 0}, {"enable_15bit_scrbar", 1}, {"m_btTopMost", 1}};
            for (const auto& [key, value] : expected)
                QCOMPARE(store.ints[std::string("Dialog\\Palette/") + key], value);

            // Closing the palette window itself writes them too.
            changed.rgbShowHex = 0;
            window->setDisplay(changed);
            window->show();
            window->close();
            QCOMPARE(store.ints["Dialog\\Palette/rgb_show_hex"], 0);
        }
    }
};

QTEST_MAIN(PaletteWindowTest)
#include "palette_window_qtest.moc"
