// The main window comes forward when the mouse comes over it and when Ctrl is
// pressed in one of its floating windows, each only while its option is on.
#include "kelo/shell/gui/FrameActivation.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>
#include <QtTest>

using namespace kelo;

class FrameActivationTest : public QObject {
    Q_OBJECT
private slots:
    void followsTheOptions() {
        Options options;
        QWidget frame;
        frame.resize(300, 200);
        auto* tool = new QWidget(&frame, Qt::Tool);
        tool->resize(100, 100);
        new FrameActivation(&frame, options);
        frame.show();
        tool->show();
        const auto activateTool = [&] {
            tool->activateWindow();
            QTRY_COMPARE(QApplication::activeWindow(), tool);
        };
        const auto pressCtrl = [&] {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_Control, Qt::ControlModifier);
            QApplication::sendEvent(tool, &press);
        };
        const auto enterFrame = [&] {
            QEvent enter(QEvent::Enter);
            QApplication::sendEvent(&frame, &enter);
        };

        activateTool();
        pressCtrl();
        enterFrame();
        QCoreApplication::processEvents();
        QCOMPARE(QApplication::activeWindow(), tool);  // both options off

        options.m_bCtrlToMainFrame = true;
        pressCtrl();
        QTRY_COMPARE(QApplication::activeWindow(), &frame);

        options.m_bCtrlToMainFrame = false;
        options.m_bMainFramePreferablyActive = true;
        activateTool();
        enterFrame();
        QTRY_COMPARE(QApplication::activeWindow(), &frame);
    }
};

QTEST_MAIN(FrameActivationTest)
#include "frame_activation_qtest.moc"
