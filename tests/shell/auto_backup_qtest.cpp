// The automatic backup of the main window's image windows.
#include "kelo/document/FileDispatch.h"
#include "kelo/document/NativeFile.h"
#include "kelo/document/NewDocument.h"
#include "kelo/document/palette/BuiltinPalettes.h"
#include "kelo/editing/DrawingState.h"
#include "kelo/shell/BuiltinFormats.h"
#include "kelo/shell/gui/BackupTimer.h"
#include "kelo/shell/gui/ImageWindow.h"
#include "kelo/shell/gui/MainFrame.h"
#include "shell/BoxCloser.h"

#include <QDir>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QtTest>

using namespace kelo;

namespace {

std::unique_ptr<CKelodrawDoc> image(int width, int height, int layers) {
    Palette palette;
    builtinPalette(kPaletteKelo256, palette);
    auto doc = createNewDocument({width, height, 0, 0}, palette);
    for (int i = 1; i < layers; ++i) doc->insertLayer(0, doc->CreateLayer());
    return doc;
}

BackupTimer* timerOf(ImageWindow* window) { return window->findChild<BackupTimer*>(); }

// A main window whose images back up into a folder of their own.
struct Backups {
    QTemporaryDir dir;
    Options options;
    DrawingState state{options};
    std::unique_ptr<MainFrame> frame;
    Backups() {
        options.backup_enable = true;
        options.BackupDir = dir.path().toStdString();
        frame = std::make_unique<MainFrame>(options, state);
    }
};

} // namespace

class AutoBackupTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { registerBuiltinFormats(); }

    void everyBackupOfAnImageOverwritesOneFile() {
        Backups b;
        QTemporaryDir& dir = b.dir;
        Options& options = b.options;
        MainFrame& frame = *b.frame;
        auto doc = image(40, 30, 2);
        const QString saved = dir.filePath("a.b.kel");
        RecordingReporter quiet;
        QVERIFY(saveByExtension(*doc, saved.toStdString(), SaveOptions{}, quiet));
        ImageWindow* window = frame.addDocument(std::move(doc));
        window->document().layer(0).plane[5] = 77;
        window->document().modified = true;
        BackupTimer* timer = timerOf(window);
        QVERIFY(timer);
        QVERIFY(timer->active());
        timer->backUp();
        window->document().layer(0).plane[6] = 78;
        timer->backUp();
        const QString backup = dir.filePath("a_bak.kel");
        QCOMPARE(frame.statusBar()->currentMessage(), QString::fromUtf8("自動バックアップ - %1").arg(backup));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), 2);  // a.b.kel and one backup
        OpenResult result;
        QVERIFY(readNativeFile(backup.toStdString(), result, quiet));
        QCOMPARE(int(result.documents.at(0)->layer(0).plane[6]), 78);
        // The image itself is left as it was: its file, its modified mark.
        QCOMPARE(QString::fromStdString(window->document().path), saved);
        QVERIFY(window->document().modified);
        window->document().modified = false;

        // Unique names keep each backup; turning backups off stops the timer.
        options.m_bBackupUniqueName = true;
        timer->backUp();
        const QStringList files = QDir(dir.path()).entryList({"a_bak2*_*.kel"}, QDir::Files);
        QCOMPARE(files.size(), 1);
        QCOMPARE(files[0].size(), QString("a_bak20240307_0905.kel").size());
        options.backup_enable = false;
        emit frame.optionsChanged({"backup_enable"});
        QVERIFY(!timer->active());
        options.backup_enable = true;
        options.backup_interval = 3;
        emit frame.optionsChanged({"backup_enable", "backup_interval"});
        QVERIFY(timer->active());
    }

    // A large image is written from a frozen copy while drawing goes on.
    void aLargeImageIsWrittenInTheBackground() {
        Backups b;
        QTemporaryDir& dir = b.dir;
        MainFrame& frame = *b.frame;
        ImageWindow* window = frame.addDocument(image(4000, 4000, 5));  // 80 MB of planes
        QVERIFY(window);
        BackupTimer* timer = timerOf(window);
        window->document().layer(4).plane[123] = 9;
        bool done = false, ok = false;
        connect(timer, &BackupTimer::finished, [&](bool result) {
            done = true;
            ok = result;
        });
        timer->backUp();
        QVERIFY(timer->writingInBackground());
        window->document().layer(4).plane[123] = 10;  // after the backup began
        QTRY_VERIFY_WITH_TIMEOUT(done, 20000);
        QVERIFY(ok);
        const QString backup = QDir(dir.path()).filePath(window->title() + "_bak.kel");
        QCOMPARE(frame.statusBar()->currentMessage(), QString::fromUtf8("自動バックアップ - %1").arg(backup));
        OpenResult result;
        RecordingReporter quiet;
        QVERIFY(readNativeFile(backup.toStdString(), result, quiet));
        QCOMPARE(int(result.documents.at(0)->layerCount), 5);
        QCOMPARE(int(result.documents.at(0)->layer(4).plane[123]), 9);
        window->document().modified = false;
    }

    void aBackupThatCannotBeWrittenSaysSo() {
        Options options;
        options.backup_enable = true;
        options.BackupDir = "/nonexistent-folder-for-backups";
        DrawingState state(options);
        MainFrame frame(options, state);
        ImageWindow* window = frame.addDocument(image(8, 8, 1));
        bool ok = true;
        connect(timerOf(window), &BackupTimer::finished, [&](bool result) { ok = result; });
        test::BoxCloser boxes;
        timerOf(window)->backUp();
        QVERIFY(!ok);
        QCOMPARE(boxes.shown.size(), 1);
        window->document().modified = false;
    }
};

QTEST_MAIN(AutoBackupTest)
#include "auto_backup_qtest.moc"
