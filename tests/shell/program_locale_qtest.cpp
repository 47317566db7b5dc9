// Qt's own texts in the Japanese interface: question buttons, the image
// windows' system menu and the file dialog come from Qt's Japanese translations.
#include "kelo/shell/gui/ProgramLocale.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMessageBox>
#include <QtTest>

using namespace kelo;

class ProgramLocaleTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));  // as on an English desktop
        QVERIFY(installProgramLocale(*qApp));
        QCOMPARE(QLocale().language(), QLocale::Japanese);
    }

    void questionButtonsAreJapanese() {
        QMessageBox box(QMessageBox::Question, "KELO", "?", QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        const auto texts = [&](QMessageBox::StandardButton b) { return box.button(b)->text(); };
        QVERIFY2(texts(QMessageBox::Yes).contains(QString::fromUtf8("はい")), qPrintable(texts(QMessageBox::Yes)));
        QVERIFY2(texts(QMessageBox::No).contains(QString::fromUtf8("いいえ")), qPrintable(texts(QMessageBox::No)));
        QVERIFY2(texts(QMessageBox::Cancel).contains(QString::fromUtf8("キャンセル")),
                 qPrintable(texts(QMessageBox::Cancel)));
    }

    void theImageWindowsSystemMenuIsJapanese() {
        QMdiArea area;
        QMdiSubWindow* sub = area.addSubWindow(new QWidget);
        QStringList texts;
        for (QAction* a : sub->systemMenu()->actions())
            if (!a->isSeparator()) texts << a->text();
        QVERIFY(!texts.isEmpty());
        for (const QString& t : texts) {
            bool ascii = true;
            for (QChar c : t) ascii = ascii && c.unicode() < 128;
            QVERIFY2(!ascii, qPrintable(t));  // no English entry left
        }
    }

    void fileDialogTextsAreJapanese() {
        const QString lookIn = QCoreApplication::translate("QFileDialog", "Look in:");
        QVERIFY2(lookIn != "Look in:", qPrintable(lookIn));
    }
};

QTEST_MAIN(ProgramLocaleTest)
#include "program_locale_qtest.moc"
