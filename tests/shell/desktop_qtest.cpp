// The editor among the desktop's programs: files dropped onto the main
// window open, the manual opens in the desktop's viewer, the application icon.
#include "kelo/document/FileDispatch.h"
#include "kelo/document/NewDocument.h"
#include "kelo/document/palette/BuiltinPalettes.h"
#include "kelo/editing/DrawingState.h"
#include "kelo/shell/BuiltinFormats.h"
#include "kelo/shell/gui/AppIcon.h"
#include "kelo/shell/gui/ImageWindow.h"
#include "kelo/shell/gui/MainFrame.h"

#include <QAction>
#include <QDesktopServices>
#include <QFileInfo>
#include <QMimeData>
#include <QTemporaryDir>
#include <QtTest>

using namespace kelo;

// Takes the URLs the desktop would be asked to open.
class UrlCatcher : public QObject {
    Q_OBJECT
public:
    QList<QUrl> opened;
public slots:
    void open(const QUrl& url) { opened << url; }
};

class DesktopTest : public QObject {
    Q_OBJECT
private slots:
    void filesDroppedOntoTheWindowOpen() {
        registerBuiltinFormats();
        QTemporaryDir dir;
        Palette palette;
        builtinPalette(kPaletteKelo256, palette);
        RecordingReporter quiet;
        QStringList paths;
        for (const char* name : {"one.kel", "two.kel"}) {
            auto doc = createNewDocument({6, 4, 0, 0}, palette);
            paths << dir.filePath(name);
            QVERIFY(saveByExtension(*doc, paths.back().toStdString(), SaveOptions{}, quiet));
        }
        Options options;
        DrawingState state(options);
        MainFrame frame(options, state);
        frame.show();

        QMimeData text;
        text.setText("not a file");
        QDragEnterEvent refused(QPoint(10, 10), Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&frame, &refused);
        QVERIFY(!refused.isAccepted());

        QMimeData files;
        files.setUrls({QUrl::fromLocalFile(paths[0]), QUrl::fromLocalFile(paths[1])});
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &files, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&frame, &enter);
        QVERIFY(enter.isAccepted());
        QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &files, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&frame, &drop);
        QVERIFY(drop.isAccepted());
        QTRY_COMPARE(frame.images().size(), 2);
        QCOMPARE(QString::fromStdString(frame.images()[0]->document().path), paths[0]);
        QCOMPARE(QString::fromStdString(frame.images()[1]->document().path), paths[1]);
    }

    void theManualOpensInTheDesktopsViewer() {
        Options options;
        DrawingState state(options);
        MainFrame frame(options, state);
        UrlCatcher catcher;
        QDesktopServices::setUrlHandler("file", &catcher, "open");
        frame.commands().find("ID_MENU_HELP")->trigger();
        QDesktopServices::unsetUrlHandler("file");
        QCOMPARE(catcher.opened.size(), 1);
        const QString path = catcher.opened[0].toLocalFile();
        QVERIFY(path.endsWith("/share/kelo/manual.html"));
        QVERIFY(QFileInfo::exists(path));
    }

    void theApplicationIconHasEverySize() {
        const QIcon icon = applicationIcon();
        QVERIFY(!icon.isNull());
        for (int size : {16, 32, 48, 64, 128, 256}) QVERIFY(icon.availableSizes().contains(QSize(size, size)));
        QCOMPARE(icon.pixmap(64, 64).size(), QSize(64, 64));
    }
};

QTEST_MAIN(DesktopTest)
#include "desktop_qtest.moc"
