// Questions whose buttons carry their own captions.
#include "kelo/shell/gui/QtReporter.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <QtTest>

using namespace kelo;

class QtReporterTest : public QObject {
    Q_OBJECT
private slots:
    void choiceShowsItsButtonsAndAnswersByPosition() {
        const std::vector<std::string> buttons = {"GIF形式(&O)", "KELO形式(&E)", "ｷｬﾝｾﾙ(&C)"};
        for (int pressed = 0; pressed < 3; ++pressed) {
            QStringList shown;
            QString caption;
            QTimer::singleShot(0, [&] {
                auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                QVERIFY(box);
                caption = box->windowTitle();
                QList<QAbstractButton*> list = box->buttons();
                for (QAbstractButton* b : list) shown << b->text();
                for (QAbstractButton* b : list)
                    if (b->text() == QString::fromStdString(buttons[pressed])) b->click();
            });
            QtReporter reporter;
            const Answer answer = reporter.choice("text", "KELO保存確認", buttons, MessageIcon::Warning);
            QCOMPARE(int(answer), int(pressed == 0 ? Answer::Yes : pressed == 1 ? Answer::No : Answer::Cancel));
            QCOMPARE(caption, QString::fromUtf8("KELO保存確認"));
            QCOMPARE(shown.size(), 3);
            for (const auto& b : buttons) QVERIFY(shown.contains(QString::fromStdString(b)));
        }
    }
};

QTEST_MAIN(QtReporterTest)
#include "qt_reporter_qtest.moc"
