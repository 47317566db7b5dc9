// The options dialog: each kind of control writes its key at once, a dialog
// made from the stored values shows them again, the page shown last is
// remembered, and the main frame applies what it keeps itself.
#include "kelo/base/OptionTable.h"
#include "kelo/base/UserStore.h"
#include "kelo/editing/DrawingState.h"
#include "kelo/shell/OptionPages.h"
#include "kelo/shell/gui/MainFrame.h"
#include "kelo/shell/gui/OptionsDialog.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTimer>
#include <QtTest>

using namespace kelo;

namespace {

template <class W>
W* control(OptionsDialog& dialog, const char* key) {
    auto* w = qobject_cast<W*>(dialog.control(key));
    if (!w) qWarning("no control for %s", key);
    return w;
}

// Answers the next colour dialog with `colour`.
void answerColourDialog(const QColor& colour) {
    QTimer::singleShot(0, [colour] {
        auto* dialog = qobject_cast<QColorDialog*>(QApplication::activeModalWidget());
        if (!dialog) return;
        dialog->setCurrentColor(colour);
        dialog->accept();
    });
}

} // namespace

class OptionsDialogTest : public QObject {
    Q_OBJECT
private slots:
    void everyKindOfControlWritesAtOnceAndReadsBack() {
        Options options;
        MemoryUserStore store;
        {
            OptionsDialog dialog(options, &store);
            QSignalSpy announced(&dialog, &OptionsDialog::optionsChanged);
            control<QCheckBox>(dialog, "m_bKeloUniqueBoot")->setChecked(true);
            control<QSpinBox>(dialog, "backup_interval")->setValue(25);
            control<QComboBox>(dialog, "m_btMarginType")->setCurrentIndex(3);
            answerColourDialog(QColor(0x12, 0x34, 0x56));
            control<QPushButton>(dialog, "grid_small_col_ref")->click();
            QLineEdit* folder = control<QLineEdit>(dialog, "BackupDir");
            folder->setText("/tmp/kelo backups");
            emit folder->editingFinished();

            // Applied to the record and written to the store before the dialog closes.
            QCOMPARE(options.m_bKeloUniqueBoot, true);
            QCOMPARE(store.readInt(kOptionSection, "m_bKeloUniqueBoot", 0), 1);
            QCOMPARE(store.readInt(kOptionSection, "backup_interval", 0), 25);
            QCOMPARE(store.readInt(kOptionSection, "m_btMarginType", 0), 3);
            QCOMPARE(store.readInt(kOptionSection, "grid_small_col_ref", 0), 0x563412);  // 0x00BBGGRR
            QCOMPARE(store.readString(kOptionSection, "BackupDir", ""), std::string("/tmp/kelo backups"));
            QCOMPARE(announced.size(), 5);
            QCOMPARE(announced[1][0].toStringList(), QStringList{"backup_interval"});

            // A linked side follows and shows at once.
            control<QSpinBox>(dialog, "grid_big_x")->setValue(32);
            QCOMPARE(control<QSpinBox>(dialog, "grid_big_y")->value(), 32);
            QCOMPARE(store.readInt(kOptionSection, "grid_big_y", 0), 32);
        }
        // A new run reads the store and the dialog shows what was set.
        Options loaded;
        loadOptions(store, loaded);
        OptionsDialog again(loaded, &store);
        QVERIFY(control<QCheckBox>(again, "m_bKeloUniqueBoot")->isChecked());
        QCOMPARE(control<QSpinBox>(again, "backup_interval")->value(), 25);
        QCOMPARE(control<QComboBox>(again, "m_btMarginType")->currentIndex(), 3);
        QCOMPARE(control<QPushButton>(again, "grid_small_col_ref")->property("colour").toInt(), 0x563412);
        QCOMPARE(control<QLineEdit>(again, "BackupDir")->text(), QString("/tmp/kelo backups"));
        QCOMPARE(control<QSpinBox>(again, "grid_big_y")->value(), 32);
    }

    void theLastPageShownIsRememberedAndNextStartOptionsAreMarked() {
        Options options;
        MemoryUserStore store;
        {
            OptionsDialog dialog(options, &store);
            QCOMPARE(dialog.pageList()->currentRow(), 0);
            dialog.pageList()->setCurrentRow(5);
        }
        QCOMPARE(store.readInt(kOptionSection, "m_nOptionCurSel", 0), 5);
        OptionsDialog again(options, &store);
        QCOMPARE(again.pageList()->currentRow(), 5);
        auto* fullColour = control<QCheckBox>(again, "enable_fullcolor");
        QVERIFY(fullColour->text().endsWith(QString::fromUtf8(kNextStartNote)));
        QVERIFY(!control<QCheckBox>(again, "enable_autoscroll")->text().contains(QString::fromUtf8(kNextStartNote)));
    }

    void thePluginFolderShowsOnceThePluginsCanBeRescanned() {
        Options options;
        OptionsDialog dialog(options, nullptr);
        dialog.show();
        dialog.pageList()->setCurrentRow(1);
        QWidget* folder = dialog.control("m_SpiDir");
        QVERIFY(folder);
        QVERIFY(!folder->isVisible());
        int rescans = 0;
        dialog.setPluginRescan([&] { ++rescans; });
        QVERIFY(folder->isVisible());
        auto* rescan = dialog.findChild<QPushButton*>("rescan");
        QCOMPARE(rescan->text(), QString::fromUtf8("再検索(&R)"));
        rescan->click();
        QCOMPARE(rescans, 1);
    }

    void theMainFrameOpensItAndAppliesTheRecentListLength() {
        Options options;
        DrawingState state(options);
        MainFrame frame(options, state);
        QSignalSpy applied(&frame, &MainFrame::optionsChanged);
        QTimer::singleShot(0, [] {
            auto* dialog = qobject_cast<OptionsDialog*>(QApplication::activeModalWidget());
            if (!dialog) return;
            qobject_cast<QSpinBox*>(dialog->control("show_lastfile"))->setValue(4);
            dialog->accept();
        });
        frame.commands().find("ID_VIEW_OPTION")->trigger();
        QCOMPARE(options.show_lastfile, 4);
        QCOMPARE(frame.recentFiles().capacity(), 4);
        QCOMPARE(applied.size(), 1);
    }
};

QTEST_MAIN(OptionsDialogTest)
#include "options_dialog_qtest.moc"
