// The history window follows a history: lines, their moves between the two
// lists, double clicks that apply several steps, re-binding.
#include "history_fixture.h"

#include "kelo/editing/gui/HistoryWindow.h"

#include <QListWidget>
#include <QtTest>

#include <memory>

using namespace kelo;
using kelo::test::BareView;

class HistoryWindowTest : public QObject {
    Q_OBJECT

    static QStringList lines(QListWidget* list) {
        QStringList out;
        for (int i = 0; i < list->count(); ++i) out << list->item(i)->text();
        return out;
    }
    // Every entry's time is 01:02:0k, so the lines tell the entries apart.
    static void stamp(CBackup& h) {
        static int k = 0;
        h.setClock([] {
            std::tm t{};
            t.tm_year = 124;
            t.tm_mon = 0;
            t.tm_mday = 1;
            t.tm_hour = 1;
            t.tm_min = 2;
            t.tm_sec = k++ % 60;
            t.tm_isdst = -1;
            return std::mktime(&t);
        });
    }
    static QString line(int second, const char* name) {
        return QString::asprintf("01:02:%02d\t", second) + QString::fromUtf8(name);
    }

private slots:
    void linesFollowRecordingUndoRedoAndTrimming() {
        BareView view;
        CBackup history(view);
        stamp(history);
        HistoryWindow window;
        QCOMPARE(window.windowTitle(), QStringLiteral("履歴"));
        QCOMPARE(window.objectName(), QStringLiteral("HstDlg"));
        window.setHistory(&history);

        view.drawRect(history, 0, 0, 2, 2, 1);  // 01:02:00
        history.record(71);                      // 01:02:01
        view.drawRect(history, 2, 2, 2, 2, 3);  // 01:02:02
        const QString a = lines(window.undoList())[0];
        QVERIFY(a.startsWith("01:02:") && a.endsWith(QString::fromUtf8("\t描画")));
        const int s0 = a.mid(6, 2).toInt();
        QCOMPARE(lines(window.undoList()),
                 (QStringList{line(s0, "描画"), line(s0 + 1, "ﾚｲﾔ 変更"), line(s0 + 2, "描画")}));
        QCOMPARE(window.undoList()->currentRow(), 2);

        history.undoSteps(2);
        QCOMPARE(lines(window.undoList()), QStringList{line(s0, "描画")});
        QCOMPARE(lines(window.redoList()), (QStringList{line(s0 + 1, "ﾚｲﾔ 変更"), line(s0 + 2, "描画")}));
        history.redo();
        QCOMPARE(lines(window.undoList()), (QStringList{line(s0, "描画"), line(s0 + 1, "ﾚｲﾔ 変更")}));
        QCOMPARE(lines(window.redoList()), QStringList{line(s0 + 2, "描画")});

        // Recording empties the redo list and appends the new line, selected.
        view.drawRect(history, 5, 5, 1, 1, 4);
        QCOMPARE(window.redoList()->count(), 0);
        QCOMPARE(window.undoList()->count(), 3);
        QCOMPARE(window.undoList()->currentRow(), 2);
        // Trimming removes the first undo line.
        history.setBackupUse(0);
        QCOMPARE(lines(window.undoList()), QStringList{line(s0 + 3, "描画")});
    }

    void doubleClicksApplySeveralSteps() {
        BareView view;
        CBackup history(view);
        HistoryWindow window;
        window.setHistory(&history);
        const Plane start = view.doc.edit().plane;
        for (int i = 0; i < 4; ++i) view.drawRect(history, i, 0, 1, 1, std::uint8_t(10 + i));
        const Plane drawn = view.doc.edit().plane;

        // Line 1 of four: three undos, the clicked entry included.
        QListWidget* undo = window.undoList();
        emit undo->itemDoubleClicked(undo->item(1));
        QCOMPARE(history.appliedCount(), std::size_t(1));
        QCOMPARE(undo->count(), 1);
        QCOMPARE(window.redoList()->count(), 3);
        emit undo->itemDoubleClicked(undo->item(0));
        QCOMPARE(history.appliedCount(), std::size_t(0));
        QVERIFY(view.doc.edit().plane == start);

        // Line 2 of the redo list: three redos.
        QListWidget* redo = window.redoList();
        emit redo->itemDoubleClicked(redo->item(2));
        QCOMPARE(history.appliedCount(), std::size_t(3));
        QCOMPARE(redo->count(), 1);
        emit redo->itemDoubleClicked(redo->item(0));
        QVERIFY(view.doc.edit().plane == drawn);

        // A refusing canvas: nothing moves.
        view.refusal = "ベジェ曲線描画中はアンドゥ・リドゥを実行出来ません";
        emit undo->itemDoubleClicked(undo->item(0));
        QCOMPARE(history.appliedCount(), std::size_t(4));
        QCOMPARE(undo->count(), 4);
    }

    void followsTheActiveHistoryAndForgetsADestroyedOne() {
        BareView view1, view2;
        CBackup first(view1);
        auto second = std::make_unique<CBackup>(view2);
        view1.drawRect(first, 0, 0, 1, 1, 1);
        view1.drawRect(first, 1, 0, 1, 1, 2);
        first.undo();
        view2.drawRect(*second, 0, 0, 1, 1, 1);

        HistoryWindow window;
        window.setHistory(&first);
        QCOMPARE(window.undoList()->count(), 1);
        QCOMPARE(window.redoList()->count(), 1);
        window.setHistory(second.get());
        QCOMPARE(window.undoList()->count(), 1);
        QCOMPARE(window.redoList()->count(), 0);
        view1.drawRect(first, 3, 0, 1, 1, 3);  // the other history no longer shows
        QCOMPARE(window.undoList()->count(), 1);

        second.reset();  // its image window closes
        QVERIFY(window.history() == nullptr);
        QCOMPARE(window.undoList()->count(), 0);
        window.setHistory(&first);
        QCOMPARE(window.undoList()->count(), 2);
    }
};

QTEST_MAIN(HistoryWindowTest)
#include "history_window_qtest.moc"
