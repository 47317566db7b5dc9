#include "kelo/animation/gui/AnmGifImportDialog.h"
#include "kelo/base/Reporter.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTimer>
#include <QtTest>

using kelo::AnmGifImportDialog;
using kelo::GifFileInfo;
using kelo::GifImportSettings;

class GifImportDialogTest : public QObject {
    Q_OBJECT

    static GifFileInfo info(bool local) {
        GifFileInfo i;
        i.frameCount = 12;
        i.screenWidth = 100;
        i.screenHeight = 80;
        i.globalTable = true;
        i.localTables = local;
        i.comment = "コメント";
        return i;
    }
    static void clickOk(QDialog& d) {
        d.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    }

private slots:
    void showsTheFileAndTheStoredSettings() {
        kelo::RecordingReporter rep;
        GifImportSettings s;
        s.readMode = 1;
        s.imageWidth = "50";  // below the screen width: the spin box starts there
        s.updateAnmFrame = true;
        AnmGifImportDialog d(info(false), s, rep);
        QCOMPARE(d.windowTitle(), QString::fromUtf8("アニメーションGIFファイルのインポート"));
        QCOMPARE(d.infoView()->toPlainText(),
                 QString::fromUtf8("・フレーム総数 : 12\n・スクリーンサイズ : 100 x 80\n・共通パレット : 有り\n"
                                   "・固有パレット : 無し\n・コメント : コメント"));
        QVERIFY(d.modeButton(1)->isChecked());
        QCOMPARE(d.widthBox()->minimum(), 100);
        QCOMPARE(d.widthBox()->maximum(), 4000);
        QCOMPARE(d.widthBox()->value(), 100);
        QVERIFY(!d.widthBox()->isEnabled());  // the width only matters side by side
        QVERIFY(d.frameRecordsBox()->isChecked());
        QCOMPARE(d.modeButton(2)->text(), QString::fromUtf8("別々のウィンドウへ読み込む(&W)"));
        QCOMPARE(d.frameRecordsBox()->text(), QString::fromUtf8("アニメーション情報をアニメーションフレームへ反映させる(&A)"));
    }

    void okReturnsTheChosenValues() {
        kelo::RecordingReporter rep;
        AnmGifImportDialog d(info(false), GifImportSettings{}, rep);
        QVERIFY(d.widthBox()->isEnabled());
        d.widthBox()->setValue(1234);
        d.frameRecordsBox()->setChecked(true);
        clickOk(d);
        QCOMPARE(d.result(), int(QDialog::Accepted));
        QVERIFY(rep.questions.empty());
        const GifImportSettings s = d.settings();
        QCOMPARE(s.readMode, 0);
        QCOMPARE(QString::fromStdString(s.imageWidth), QStringLiteral("1234"));
        QVERIFY(s.updateAnmFrame);
    }

    void localTablesAskFirstAndNoKeepsTheDialogOpen() {
        kelo::RecordingReporter rep;
        rep.answer = kelo::Answer::No;
        AnmGifImportDialog d(info(true), GifImportSettings{}, rep);
        d.show();
        d.modeButton(1)->setChecked(true);
        clickOk(d);
        QCOMPARE(rep.questions.size(), std::size_t(1));
        QVERIFY(d.isVisible());
        QCOMPARE(d.result(), int(QDialog::Rejected));
        rep.answer = kelo::Answer::Yes;
        clickOk(d);
        QCOMPARE(d.result(), int(QDialog::Accepted));
        QCOMPARE(d.settings().readMode, 1);

        kelo::RecordingReporter rep2;
        AnmGifImportDialog windows(info(true), GifImportSettings{}, rep2);
        windows.modeButton(2)->setChecked(true);
        clickOk(windows);
        QVERIFY(rep2.questions.empty());  // separate windows keep their own tables
        QCOMPARE(windows.result(), int(QDialog::Accepted));
    }

    void installedDialogDrivesTheImport() {
        kelo::installGifImportDialog();
        kelo::CGifImage gif;
        gif.screenWidth = 2;
        gif.screenHeight = 1;
        gif.globalTable.assign(4, kelo::rgb(1, 2, 3));
        for (int i = 0; i < 3; ++i) {
            auto& f = gif.addFrame();
            f.right = 2;
            f.bottom = 1;
            f.pixels = {std::uint8_t(i), 1};
        }
        bool sawDialog = false;
        QTimer::singleShot(0, [&] {
            auto* d = qobject_cast<AnmGifImportDialog*>(QApplication::activeModalWidget());
            QVERIFY(d);
            sawDialog = true;
            d->modeButton(2)->setChecked(true);
            clickOk(*d);
        });
        kelo::RecordingReporter rep;
        kelo::OpenResult result;
        QVERIFY(kelo::importGif(gif, "/tmp/anim.gif", result, kelo::OpenOptions{}, rep));
        QVERIFY(sawDialog);
        QCOMPARE(result.documents.size(), std::size_t(3));
        QCOMPARE(QString::fromStdString(result.documents[2]->suggestedName), QStringLiteral("anim_002"));

        QTimer::singleShot(0, [] { QApplication::activeModalWidget()->close(); });
        kelo::OpenResult cancelled;
        QVERIFY(!kelo::importGif(gif, "/tmp/anim.gif", cancelled, kelo::OpenOptions{}, rep));
        kelo::setGifImportPrompt(nullptr);
    }
};

QTEST_MAIN(GifImportDialogTest)
#include "gif_import_dialog_qtest.moc"
