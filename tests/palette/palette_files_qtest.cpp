// The palette window's file and clipboard commands and the registration
// list, driven as a user would: copy, cut and paste through the desktop
// clipboard, a palette file saved and opened through the file dialogs, the
// registration dialog's rules and the registered palettes in "新規作成".
#include "palette/PaletteTestHost.h"

#include "kelo/base/PrivateClipboard.h"
#include "kelo/palette/PaletteClipboard.h"
#include "kelo/palette/PaletteFile.h"
#include "kelo/palette/RegisteredPalettes.h"
#include "kelo/palette/gui/CPaletteDlg.h"
#include "kelo/palette/gui/PaletteChoiceDialogs.h"
#include "kelo/palette/gui/PaletteRegistDialog.h"
#include "shell/MemoryStore.h"

#include <QAction>
#include <QClipboard>
#include <QFileDialog>
#include <QGuiApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <deque>
#include <functional>

using namespace kelo;

namespace {

// Handles the modal windows as they come up, one function each, in order.
class Modals : public QObject {
public:
    explicit Modals(std::deque<std::function<bool(QWidget*)>> steps) : steps_(std::move(steps)) {
        connect(&timer_, &QTimer::timeout, this, [this] {
            QWidget* w = QApplication::activeModalWidget();
            if (w && w != last_ && !steps_.empty() && steps_.front()(w)) {
                last_ = w;
                steps_.pop_front();
            }
        });
        timer_.start(5);
    }
    bool done() const { return steps_.empty(); }

private:
    std::deque<std::function<bool(QWidget*)>> steps_;
    QPointer<QWidget> last_;
    QTimer timer_;
};

// A step that picks `path` in a file dialog.
std::function<bool(QWidget*)> choose(const QString& path) {
    return [path](QWidget* w) {
        auto* dialog = qobject_cast<QFileDialog*>(w);
        if (!dialog) return false;
        dialog->selectFile(path);
        QMetaObject::invokeMethod(dialog, "accept");
        return true;
    };
}

Palette distinct() {
    Palette p{};
    for (int i = 0; i < 256; ++i) p[i] = rgb(std::uint8_t(i), std::uint8_t(i * 3), std::uint8_t(255 - i));
    return p;
}

QMenu* menuTitled(QWidget& window, const QString& title) {
    for (QMenu* m : window.findChildren<QMenu*>())
        if (m->title() == title) return m;
    return nullptr;
}

} // namespace

class PaletteFilesWindowTest : public QObject {
    Q_OBJECT
    QTemporaryDir config_;
private slots:
    void initTestCase() {
        // The file dialogs keep their state per user: this test's own.
        qputenv("XDG_CONFIG_HOME", config_.path().toLocal8Bit());
    }

    void copyCutAndPasteThroughTheDesktopClipboard() {
        test::PaletteFixture f;
        RecordingReporter app;
        CPaletteDlg window(app, nullptr);
        window.bind(&f.doc(), f.history.get(), &f.host);
        f.palette() = distinct();
        f.doc().paletteState.selected.set(250, 10);
        window.findAction(QStringLiteral("コピー(&C)"))->trigger();
        const QMimeData* data = QGuiApplication::clipboard()->mimeData();
        QVERIFY(data);
        const QByteArray block = data->data(QString::fromLatin1(kPrivateClipboardMime));
        const std::string expected = makePaletteRecord(distinct(), PaletteWalk{250, 10, 1});
        QCOMPARE(block, QByteArray(expected.data(), qsizetype(expected.size())));

        QMenu* edit = menuTitled(window, QStringLiteral("編集(&E)"));
        QVERIFY(edit);
        QAction* paste = window.findAction(QStringLiteral("貼り付け(&V)"));
        emit edit->aboutToShow();
        QVERIFY(paste->isEnabled());
        Palette black{};
        f.palette() = black;
        f.doc().paletteState.selected.clear();
        paste->trigger();
        const int order[] = {250, 251, 252, 253, 254, 255, 0, 1, 2, 3, 4};
        for (int i = 0; i <= 10; ++i) QCOMPARE(f.palette()[i], distinct()[order[i]]);
        QCOMPARE(f.history->entry(f.history->count() - 1).kind, 7);

        // Cut: copied, then removed (the pasted entries go back to black).
        window.findAction(QStringLiteral("切り取り(&X)"))->trigger();
        QCOMPARE(f.history->entry(f.history->count() - 1).kind, 6);
        QCOMPARE(f.palette()[3], PaletteEntry{});
        QVERIFY(!f.doc().paletteState.selected.exists);

        // Text is no palette record.
        QGuiApplication::clipboard()->setText(QStringLiteral("KELO PAL"));
        emit edit->aboutToShow();
        QVERIFY(!paste->isEnabled());
        paste->setEnabled(true);
        paste->trigger();
        QCOMPARE(app.lastMessage(), std::string("クリップボードにカラーパレットの情報が含まれていません"));
        window.bind(nullptr, nullptr, nullptr);
    }

    void aPaletteFileIsSavedAndOpenedThroughTheDialogs() {
        QTemporaryDir dir;
        test::PaletteFixture f;
        RecordingReporter app;
        CPaletteDlg window(app, nullptr);
        window.bind(&f.doc(), f.history.get(), &f.host);
        f.palette() = distinct();
        {
            Modals modals({choose(dir.filePath("saved"))});
            window.findAction(QStringLiteral("名前を付けて保存(&S)"))->trigger();
            QVERIFY(modals.done());
        }
        QVERIFY(QFileInfo::exists(dir.filePath("saved.pal")));  // the extension is added
        QCOMPARE(QFileInfo(dir.filePath("saved.pal")).size(), qint64(778));
        f.palette() = Palette{};
        {
            Modals modals({choose(dir.filePath("saved.pal"))});
            window.findAction(QStringLiteral("開く(&O)"))->trigger();
            QVERIFY(modals.done());
        }
        QCOMPARE(f.palette(), distinct());
        QCOMPARE(f.history->entry(f.history->count() - 1).kind, 23);
        QVERIFY(app.messages.empty());
        window.bind(nullptr, nullptr, nullptr);
    }

    void theRegistrationDialogKeepsItsRules() {
        RecordingReporter r;
        std::vector<RegisteredPalette> list(31, RegisteredPalette{"/p.pal", "p"});
        PaletteRegistDialog dialog(list, r);
        {
            // An entry needs both fields; the second OK takes it.
            Modals modals({[&](QWidget* w) {
                auto* entry = qobject_cast<PaletteRegistEntryDialog*>(w);
                if (!entry) return false;
                entry->pathEdit()->setText(QStringLiteral("/new.pal"));
                entry->accept();  // no title: refused, the dialog stays
                if (!entry->isVisible()) return false;
                entry->titleEdit()->setText(QStringLiteral("新しい"));
                entry->accept();
                return true;
            }});
            dialog.addButton()->click();
            QVERIFY(modals.done());
        }
        QCOMPARE(r.messages.size(), std::size_t(1));
        QCOMPARE(r.lastMessage(), std::string("何か入力して下さい（どちらかが空白です）"));
        QCOMPARE(dialog.entries().size(), std::size_t(32));
        QCOMPARE(dialog.entries().back(), (RegisteredPalette{"/new.pal", "新しい"}));
        QCOMPARE(dialog.list()->currentRow(), 31);

        dialog.addButton()->click();  // the 33rd: no edit dialog
        QCOMPARE(r.lastMessage(), std::string("これ以上登録する事は出来ません"));
        QCOMPARE(dialog.entries().size(), std::size_t(32));

        dialog.removeButton()->click();  // the last one: the new last is selected
        QCOMPARE(dialog.entries().size(), std::size_t(31));
        QCOMPARE(dialog.list()->currentRow(), 30);
        dialog.list()->setCurrentRow(0);
        {
            Modals modals({[](QWidget* w) {
                auto* entry = qobject_cast<PaletteRegistEntryDialog*>(w);
                if (!entry) return false;
                if (entry->titleEdit()->text() != QStringLiteral("p")) return false;
                entry->titleEdit()->setText(QStringLiteral("first"));
                entry->accept();
                return true;
            }});
            dialog.editButton()->click();
            QVERIFY(modals.done());
        }
        QCOMPARE(dialog.entries()[0].title, std::string("first"));
        QCOMPARE(dialog.list()->item(0)->text(), QStringLiteral("first"));
    }

    void registeredPalettesFollowTheBuiltInOnesInNew() {
        QTemporaryDir dir;
        RecordingReporter app;
        QVERIFY(savePaletteFile(dir.filePath("mine.pal").toStdString(), distinct(), app));
        test::MemoryStore store;
        saveRegisteredPalettes(&store, {{dir.filePath("mine.pal").toStdString(), "私のパレット"}});
        test::PaletteFixture f;
        CPaletteDlg window(app, &store);
        window.bind(&f.doc(), f.history.get(), &f.host);
        int listed = 0;
        Modals modals({[&](QWidget* w) {
            auto* d = qobject_cast<BuiltinPaletteDialog*>(w);
            if (!d) return false;
            listed = d->list->count();
            if (listed < 8 || d->list->item(7)->text() != QStringLiteral("私のパレット")) return false;
            d->list->setCurrentRow(7);
            d->accept();
            return true;
        }});
        window.findAction(QStringLiteral("新規作成(&N)"))->trigger();
        QVERIFY(modals.done());
        QCOMPARE(listed, 8);
        QCOMPARE(f.palette(), distinct());
        QCOMPARE(f.history->entry(f.history->count() - 1).kind, 24);
        window.bind(nullptr, nullptr, nullptr);
    }
};

QTEST_MAIN(PaletteFilesWindowTest)
#include "palette_files_qtest.moc"
