// The image windows of the real main frame: exit and close-all ask about
// every modified image, whatever was answered before; a curve left open is
// finished when its window closes or another window becomes active; the
// Window menu lists the images; new windows open maximised like the one
// before, small images get a readable window, the frame's title names the
// active image.
#include "kelo/document/NewDocument.h"
#include "kelo/document/palette/BuiltinPalettes.h"
#include "kelo/editing/DrawingState.h"
#include "kelo/editing/canvas/KelodrawView.h"
#include "kelo/editing/history/CBackup.h"
#include "kelo/shell/gui/ImageWindow.h"
#include "kelo/shell/gui/MainFrame.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMessageBox>
#include <QStyle>
#include <QTimer>
#include <QtTest>

#include <deque>

using namespace kelo;

namespace {

// Answers the message boxes as they come, in order, and keeps their texts.
class Answerer : public QObject {
public:
    explicit Answerer(std::deque<QMessageBox::StandardButton> answers) : answers_(std::move(answers)) {
        connect(&timer_, &QTimer::timeout, this, [this] { poll(); });
        timer_.start(5);
    }
    QStringList asked;
    bool done() const { return answers_.empty(); }

private:
    void poll() {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || answers_.empty()) return;
        asked << box->text();
        QAbstractButton* button = box->button(answers_.front());
        answers_.pop_front();
        if (button) button->click();
        else box->reject();
    }
    std::deque<QMessageBox::StandardButton> answers_;
    QTimer timer_;
};

struct Frame {
    Options options;
    DrawingState state{options};
    MainFrame frame{options, state};
    Frame() { frame.show(); }

    ImageWindow* add(int width = 16, int height = 8) {
        Palette palette;
        builtinPalette(kPaletteKelo256, palette);
        ImageWindow* image = frame.addDocument(createNewDocument({width, height, 0, 0}, palette));
        return image;
    }
    QMenu* menu(const QString& title) const {
        for (QAction* a : frame.menuBar()->actions())
            if (a->menu() && a->text() == title) return a->menu();
        return nullptr;
    }
};

// A Bezier curve with its start and end placed and its control point still to come.
void openCurve(ImageWindow* image, DrawingState& state) {
    state.options.pen_bezier_element = 3;
    state.setTool(ID_BEZIER);
    CKelodrawView& view = image->view();
    view.leftButtonDown(0, 0, kModLeftButton);
    view.mouseMove(5, 3, kModLeftButton);
    view.leftButtonUp(5, 3, 0);
}

} // namespace

class MainFrameWindowsTest : public QObject {
    Q_OBJECT
private slots:
    void everyExitAsksAboutEveryModifiedImage() {
        Frame f;
        ImageWindow* a = f.add();
        ImageWindow* b = f.add();
        QVERIFY(a->document().modified && b->document().modified);
        QAction* exit = f.frame.commands().find("ID_APP_EXIT");
        {
            Answerer answers({QMessageBox::No, QMessageBox::Cancel});
            exit->trigger();
            QVERIFY(answers.done());
            QCOMPARE(answers.asked.size(), 2);
            // Untitled images are named in the question, each by its own number.
            QVERIFY(answers.asked[0].contains(QString::fromUtf8("無題1")));
            QVERIFY(answers.asked[1].contains(QString::fromUtf8("無題2")));
        }
        QVERIFY(f.frame.isVisible());
        QCOMPARE(f.frame.images().size(), 2);
        QVERIFY(a->document().modified);  // the No of a cancelled exit discarded nothing
        QVERIFY(b->document().modified);
        {
            Answerer answers({QMessageBox::No, QMessageBox::No});
            exit->trigger();
            QCOMPARE(answers.asked.size(), 2);  // both are asked again
        }
        QVERIFY(!f.frame.isVisible());
    }

    void closeAllAsksAboutEveryModifiedImageAndClosesOnlyWhenAllAgree() {
        Frame f;
        ImageWindow* a = f.add();
        f.add();
        ImageWindow* clean = f.add();
        clean->document().modified = false;
        QAction* closeAll = f.frame.commands().find("ID_MENU_ALL_CLOSE");
        QVERIFY(closeAll);
        {
            Answerer answers({QMessageBox::No, QMessageBox::Cancel});
            closeAll->trigger();
            QCOMPARE(answers.asked.size(), 2);  // the unmodified image is not asked about
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(f.frame.images().size(), 3);
        QVERIFY(a->document().modified);
        {
            Answerer answers({QMessageBox::No, QMessageBox::No});
            closeAll->trigger();
            QCOMPARE(answers.asked.size(), 2);  // asked once each, not again as each window closes
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(f.frame.images().size(), 0);
    }

    void aCurveLeftOpenIsFinishedWhenAnotherWindowBecomesActive() {
        Frame f;
        ImageWindow* a = f.add();
        ImageWindow* b = f.add();
        auto* mdi = f.frame.findChild<QMdiArea*>();
        mdi->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(a->parentWidget()));
        QCOMPARE(f.frame.activeImage(), a);
        openCurve(a, f.state);
        QVERIFY(a->view().bezierOpen());
        QCOMPARE(a->history().count(), 0);
        mdi->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(b->parentWidget()));
        QVERIFY(!a->view().bezierOpen());
        QCOMPARE(a->history().count(), 1);  // one entry: the curve as drawn
        a->document().modified = b->document().modified = false;
    }

    void closingAWindowFinishesItsCurveAndAsks() {
        Frame f;
        ImageWindow* a = f.add();
        a->document().modified = false;  // as if just saved
        openCurve(a, f.state);
        Answerer answers({QMessageBox::Cancel});
        f.frame.commands().find("ID_FILE_CLOSE")->trigger();
        QCOMPARE(answers.asked.size(), 1);  // the curve made the image modified
        QVERIFY(!a->view().bezierOpen());
        QCOMPARE(a->history().count(), 1);
        a->document().modified = false;
    }

    void theWindowMenuListsTheImagesAndActivatesTheChosenOne() {
        Frame f;
        ImageWindow* a = f.add();
        ImageWindow* b = f.add();
        QMenu* window = f.menu(QString::fromUtf8("ｳｨﾝﾄﾞｳ(&W)"));
        QVERIFY(window);
        const auto entries = [&] {
            emit window->aboutToShow();
            QList<QAction*> list;
            for (QAction* action : window->actions())
                if (action->text().contains(QString::fromUtf8("無題"))) list << action;
            return list;
        };
        QList<QAction*> list = entries();
        QCOMPARE(list.size(), 2);
        QCOMPARE(list[0]->text(), QString::fromUtf8("&1 無題1*"));
        QCOMPARE(list[1]->text(), QString::fromUtf8("&2 無題2*"));
        QVERIFY(!list[0]->isChecked());
        QVERIFY(list[1]->isChecked());  // the active one
        list[0]->trigger();
        QCOMPARE(f.frame.activeImage(), a);
        list = entries();  // rebuilt, not added again
        QCOMPARE(list.size(), 2);
        QVERIFY(list[0]->isChecked());
        a->document().modified = b->document().modified = false;
    }

    void newWindowsFollowAMaximisedOneAndTheTitleNamesTheActiveImage() {
        Frame f;
        ImageWindow* a = f.add(4, 2);  // tiny: the window is still wide enough for its title
        auto* subA = qobject_cast<QMdiSubWindow*>(a->parentWidget());
        QVERIFY(subA->width() > subA->fontMetrics().horizontalAdvance(subA->windowTitle()));
        QVERIFY(subA->height() > 2 * subA->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, subA));
        QCoreApplication::processEvents();
        QCOMPARE(f.frame.windowTitle(), QString::fromUtf8("KELO - 無題1*"));
        subA->showMaximized();
        QCoreApplication::processEvents();
        QCOMPARE(f.frame.windowTitle(), QString::fromUtf8("KELO - [無題1*]"));

        ImageWindow* b = f.add();
        auto* subB = qobject_cast<QMdiSubWindow*>(b->parentWidget());
        QVERIFY(subB->isMaximized());
        QCoreApplication::processEvents();
        QCOMPARE(f.frame.windowTitle(), QString::fromUtf8("KELO - [無題2*]"));
        b->document().modified = false;
        b->updateTitle();
        QCoreApplication::processEvents();
        QCOMPARE(f.frame.windowTitle(), QString::fromUtf8("KELO - [無題2]"));
        subB->showNormal();
        QCoreApplication::processEvents();
        QCOMPARE(f.frame.windowTitle(), QString::fromUtf8("KELO - 無題2"));
        a->document().modified = false;
        subA->close();
        subB->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        QCOMPARE(f.frame.windowTitle(), QString("KELO"));
    }
};

QTEST_MAIN(MainFrameWindowsTest)
#include "main_frame_windows_qtest.moc"
