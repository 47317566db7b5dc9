// The selection clipboard on the desktop clipboard, driven through the main
// window's commands: copy and paste keep shape and indices, paste as a new
// image, into a new layer, the text copies and the refusals. On a real X
// server (QT_QPA_PLATFORM=xcb, run by clipboard_xvfb_test) another program,
// xclip, takes part: a PNG it offers is pasted, and what the editor copies
// is read back by it and decoded.
#include "kelo/base/PrivateClipboard.h"
#include "kelo/document/NewDocument.h"
#include "kelo/document/palette/BuiltinPalettes.h"
#include "kelo/editing/DrawingState.h"
#include "kelo/editing/canvas/KelodrawView.h"
#include "kelo/editing/history/CBackup.h"
#include "kelo/editing/selection/ViewSelection.h"
#include "kelo/shell/gui/ImageWindow.h"
#include "kelo/shell/gui/MainFrame.h"
#include "kelo/shell/gui/PasteNewDialog.h"

#include <QAction>
#include <QBuffer>
#include <QClipboard>
#include <QGuiApplication>
#include <QListWidget>
#include <QMessageBox>
#include <QMimeData>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <functional>

using namespace kelo;

namespace {

// Handles the next modal window as it comes up.
class ModalHandler : public QObject {
public:
    explicit ModalHandler(std::function<bool(QWidget*)> handle) : handle_(std::move(handle)) {
        connect(&timer_, &QTimer::timeout, this, [this] {
            if (QWidget* w = QApplication::activeModalWidget(); w && !done_) done_ = handle_(w);
        });
        timer_.start(5);
    }
    bool done() const { return done_; }

private:
    std::function<bool(QWidget*)> handle_;
    QTimer timer_;
    bool done_ = false;
};

// Closes the message boxes and keeps their texts.
struct Messages : ModalHandler {
    QStringList texts;
    Messages()
        : ModalHandler([this](QWidget* w) {
              auto* box = qobject_cast<QMessageBox*>(w);
              if (!box) return false;
              texts << box->text();
              box->accept();
              return false;  // and the next one
          }) {}
};

struct Frame {
    Options options;
    DrawingState state{options};
    MainFrame frame{options, state};
    ImageWindow* image = nullptr;
    Palette palette;

    Frame() {
        frame.show();
        builtinPalette(kPaletteKelo256, palette);
        image = frame.addDocument(createNewDocument({24, 16, 0, 0}, palette));
        Plane& p = image->document().edit().plane;
        for (std::size_t i = 0; i < p.size(); ++i) p[i] = std::uint8_t(16 + i % 90);
        image->layersChanged();
    }
    ~Frame() {
        for (ImageWindow* w : frame.images()) w->document().modified = false;
    }
    CKelodrawView& view() { return image->view(); }
    ViewSelection& selection() { return view().selection(); }
    void run(const char* command) {
        QAction* a = frame.commands().find(command);
        QVERIFY2(a, command);
        frame.commands().refresh();
        QVERIFY2(a->isEnabled(), command);
        a->trigger();
    }
    // An ellipse selection in image coordinates (zoom 1, no scrolling).
    void ellipse(int x0, int y0, int x1, int y1) {
        state.tool = ID_SELECT_CIRCLE;
        view().setScroll(0, 0);
        view().leftButtonDown(x0, y0, kModLeftButton);
        view().mouseMove(x1, y1, kModLeftButton);
        view().leftButtonUp(x1, y1, 0);
    }
};

bool onX11() { return QGuiApplication::platformName() == QLatin1String("xcb"); }

QString xclip() { return QStandardPaths::findExecutable("xclip"); }

// On the X server of clipboard_xvfb_test xclip must be there; elsewhere these
// cases are left out.
#define NEEDS_XCLIP()                                                                   \
    do {                                                                                \
        if (qEnvironmentVariableIsSet("KELO_ON_X_SERVER")) {                            \
            QVERIFY2(onX11(), "not on the X11 platform");                               \
            QVERIFY2(!xclip().isEmpty(), "xclip is missing (scripts/install-deps.sh)"); \
        } else if (!onX11() || xclip().isEmpty()) {                                     \
            QSKIP("needs an X server and xclip");                                       \
        }                                                                               \
    } while (false)

// xclip offering a file as `type` until it loses the clipboard (or is ended).
struct XclipOffer {
    QProcess process;
    XclipOffer(const QString& file, const QString& type) {
        process.start(xclip(), {"-quiet", "-selection", "clipboard", "-t", type, "-i", file});
        process.waitForStarted();
    }
    ~XclipOffer() {
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished(2000);
        }
    }
};

// What xclip reads from the clipboard as `type`; the editor serves the
// request from its event loop meanwhile.
QByteArray xclipRead(const QString& type) {
    QProcess process;
    process.start(xclip(), {"-selection", "clipboard", "-o", "-t", type});
    if (!process.waitForStarted()) return {};
    QElapsedTimer clock;
    clock.start();
    while (process.state() != QProcess::NotRunning && clock.elapsed() < 10000) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return process.readAllStandardOutput();
}

bool clipboardOffers(const QString& type) {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    return data && data->formats().contains(type);
}

} // namespace

class ClipboardDesktopTest : public QObject {
    Q_OBJECT
private slots:
    void copyThenPasteKeepsTheShapeAndTheIndices() {
        Frame f;
        f.ellipse(3, 2, 13, 11);
        const SelectionState copied = f.selection().area().state();
        const Plane layer = f.image->document().edit().plane;
        f.run("ID_MENU_COPY");
        const QMimeData* data = QGuiApplication::clipboard()->mimeData();
        QVERIFY(data && data->hasImage());
        const QByteArray record = data->data(QString::fromLatin1(kPrivateClipboardMime));
        QCOMPARE(record.size(), qsizetype(copied.planes.enable.size() + 11));
        QVERIFY(record.startsWith(QByteArray("KELO VIEW\0", 10)));

        f.run("ID_MENU_OUT");
        QVERIFY(!f.selection().exists());
        f.run("ID_MENU_PASTE2");
        const CSelectedShowArea& a = f.selection().area();
        QVERIFY(a.exists());
        QCOMPARE(a.enable(), copied.planes.enable);
        QCOMPARE(a.bounds().left, 0);
        QCOMPARE(a.bounds().top, 0);
        const int w = a.width();
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < w; ++x)
                if (a.enable()[std::size_t(y) * w + x])
                    QCOMPARE(f.image->document().edit().plane[std::size_t(y) * 24 + x],
                             layer[std::size_t(y + copied.bounds.top) * 24 + x + copied.bounds.left]);
        QCOMPARE(f.image->history().entry(f.image->history().count() - 1).kind, 63);
    }

    void pasteAsANewImageTakesTheIndexedPictureAsItIs() {
        Frame f;
        f.ellipse(2, 2, 9, 7);
        f.run("ID_MENU_COPY");
        const SelectionState copied = f.selection().area().state();
        f.run("ID_MENU_PASTE_NEW");
        QCOMPARE(f.frame.images().size(), 2);
        CKelodrawDoc& doc = f.frame.activeImage()->document();
        QCOMPARE(doc.width, copied.bounds.width());
        QCOMPARE(doc.palette, f.palette);
        QVERIFY(doc.modified);
        for (std::size_t i = 0; i < doc.planeSize(); ++i)
            QCOMPARE(doc.edit().plane[i], copied.planes.enable[i] ? copied.planes.front[i] : f.state.col2);
    }

    void pasteAsANewImageOfATrueColourPictureAsksForThePalette() {
        Frame f;
        QImage picture(3, 2, QImage::Format_RGB32);
        picture.fill(qRgb(250, 250, 250));
        picture.setPixel(0, 0, qRgb(10, 10, 10));
        auto* data = new QMimeData;
        data->setImageData(picture);
        QGuiApplication::clipboard()->setMimeData(data);
        ModalHandler choose([](QWidget* w) {
            auto* dialog = qobject_cast<PasteNewDialog*>(w);
            if (!dialog) return false;
            dialog->list()->setCurrentRow(kPaletteGrayscale);
            dialog->accept();
            return true;
        });
        f.run("ID_MENU_PASTE_NEW");
        QVERIFY(choose.done());
        QCOMPARE(f.frame.images().size(), 2);
        CKelodrawDoc& doc = f.frame.activeImage()->document();
        QCOMPARE(doc.edit().plane, Plane({10, 250, 250, 250, 250, 250}));
        QCOMPARE(doc.palette[7], rgb(7, 7, 7));
    }

    void pasteIntoANewLayerIsUndoneWithTheLayer() {
        Frame f;
        f.ellipse(1, 1, 6, 6);
        f.run("ID_MENU_COPY");
        f.run("ID_MENU_PASTE_NEW_LAYER");
        QCOMPARE(f.image->document().layerCount, 2);
        QCOMPARE(int(f.image->document().editLayer), 0);
        QCOMPARE(f.image->history().entry(f.image->history().count() - 1).kind, 83);
        QVERIFY(f.selection().exists());
        f.frame.undo();
        QCOMPARE(f.image->document().layerCount, 1);
    }

    void textCopiesAndRefusals() {
        Frame f;
        f.ellipse(3, 2, 9, 5);
        const CanvasRect b = f.selection().area().bounds();
        f.run("ID_MENU_SELECTED_TEXT_COPY");
        QCOMPARE(QGuiApplication::clipboard()->text(),
                 QString("%1, %2, %3, %4").arg(b.left).arg(b.top).arg(b.right).arg(b.bottom));
        f.run("ID_MENU_SELECTED_TEXT_COPY_2");
        QCOMPARE(QGuiApplication::clipboard()->text(),
                 QString("%1, %2, %3, %4").arg(b.left).arg(b.top).arg(b.width()).arg(b.height()));
        // Text is no picture.
        Messages messages;
        f.run("ID_MENU_PASTE2");
        QTRY_COMPARE(messages.texts, QStringList{QString::fromUtf8("張り付けに失敗しました。")});
        QCOMPARE(f.selection().area().bounds(), b);
        // Without a selection there is nothing to put as text.
        f.run("ID_MENU_OUT");
        f.frame.commands().refresh();
        QVERIFY(!f.frame.commands().find("ID_MENU_SELECTED_TEXT_COPY")->isEnabled());
    }

    void aPngOfAnotherProgramIsPastedFullySelected() {
        NEEDS_XCLIP();
        QTemporaryDir dir;
        QImage picture(5, 4, QImage::Format_RGB32);
        picture.fill(qRgb(0, 0, 250));
        picture.setPixel(4, 3, qRgb(255, 255, 0));
        QVERIFY(picture.save(dir.filePath("offer.png"), "PNG"));
        XclipOffer offer(dir.filePath("offer.png"), "image/png");
        QTRY_VERIFY_WITH_TIMEOUT(clipboardOffers("image/png"), 10000);
        QVERIFY(!QGuiApplication::clipboard()->ownsClipboard());

        Frame f;
        f.run("ID_MENU_PASTE2");
        const CSelectedShowArea& a = f.selection().area();
        QVERIFY(a.exists());
        QCOMPARE(a.bounds(), CanvasRect::fromSize(0, 0, 5, 4));
        QCOMPARE(std::count(a.enable().begin(), a.enable().end(), 1), 20);
        const Plane& layer = f.image->document().edit().plane;
        QCOMPARE(int(layer[0]), int(NearestColour::search(f.palette, 0, 0, 250)));
        QCOMPARE(int(layer[3 * 24 + 4]), int(NearestColour::search(f.palette, 255, 255, 0)));
    }

    void aHugePictureOfAnotherProgramIsRefusedByItsSize() {
        NEEDS_XCLIP();
        QTemporaryDir dir;
        QImage picture(4001, 2, QImage::Format_Indexed8);
        picture.setColorTable({qRgb(0, 0, 0)});
        picture.fill(0);
        QVERIFY(picture.save(dir.filePath("wide.png"), "PNG"));
        XclipOffer offer(dir.filePath("wide.png"), "image/png");
        QTRY_VERIFY_WITH_TIMEOUT(clipboardOffers("image/png"), 10000);
        Frame f;
        Messages messages;
        f.run("ID_MENU_PASTE2");
        QTRY_COMPARE(messages.texts, QStringList{QString::fromUtf8("画像サイズが大き過ぎます。")});
        QVERIFY(!f.selection().exists());
        QCOMPARE(f.image->history().count(), std::size_t(0));
    }

    void whatTheEditorCopiesIsReadByAnotherProgram() {
        NEEDS_XCLIP();
        Frame f;
        f.ellipse(4, 3, 15, 12);
        const SelectionState copied = f.selection().area().state();
        const Plane layer = f.image->document().edit().plane;
        f.run("ID_MENU_COPY");
        const QByteArray targets = xclipRead("TARGETS");
        QVERIFY2(targets.contains("image/png"), targets.constData());
        QVERIFY2(targets.contains(kPrivateClipboardMime), targets.constData());
        const QByteArray png = xclipRead("image/png");
        QVERIFY(png.startsWith("\x89PNG"));
        QImage image = QImage::fromData(png, "PNG");
        QCOMPARE(image.format(), QImage::Format_Indexed8);
        QCOMPARE(image.width(), copied.bounds.width());
        QCOMPARE(image.colorTable().size(), 256);
        QCOMPARE(image.colorTable()[200], qRgb(f.palette[200].red, f.palette[200].green, f.palette[200].blue));
        const int w = copied.bounds.width();
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < w; ++x) {
                const std::size_t i = std::size_t(y) * w + x;
                const int pixel = layer[std::size_t(y + copied.bounds.top) * 24 + x + copied.bounds.left];
                QCOMPARE(int(image.constScanLine(y)[x]), copied.planes.enable[i] ? pixel : int(f.state.col2));
            }
        const QByteArray shape = xclipRead(QString::fromLatin1(kPrivateClipboardMime));
        QCOMPARE(shape.size(), qsizetype(copied.planes.enable.size() + 11));
    }
};

QTEST_MAIN(ClipboardDesktopTest)
#include "clipboard_desktop_qtest.moc"
