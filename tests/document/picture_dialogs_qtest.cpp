// The dialogs of the picture saves: the export dialog (its choices, the
// save that closes it only when the export worked, the GIF form without
// interlace), the save-as dialog's check boxes by type, and the icon dialog
// moving images into the list with their own settings.
#include "document/FileTestSupport.h"
#include "kelo/base/Reporter.h"
#include "kelo/document/formats/IcoFile.h"
#include "kelo/document/formats/PngFile.h"
#include "kelo/document/gui/ExportDialog.h"
#include "kelo/document/gui/FileDialogFilters.h"
#include "kelo/document/gui/IconSaveDialog.h"
#include "kelo/document/gui/SaveAsDialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QtTest>

using namespace kelo;

class PictureDialogsTest : public QObject {
    Q_OBJECT

    static QRadioButton* radio(QWidget& d, const char* name) { return d.findChild<QRadioButton*>(name); }
    static void clickSave(QWidget& d) { d.findChild<QPushButton*>("save")->click(); }

private slots:
    void exportDialogTakesTheChoicesAndClosesAfterASuccessfulExport() {
        ExportSettings passed;
        int runs = 0;
        bool succeed = false;
        ExportDialog d({"PNG", true, "PNG形式 (*.png)"}, ExportSettings{2, 3, 1, 1},
                       [&](const std::string& path, const ExportSettings& s) {
                           ++runs;
                           passed = s;
                           return path == "/tmp/x.png" && succeed;
                       });
        QVERIFY(radio(d, "saveType2")->isChecked());
        QVERIFY(radio(d, "transparency3")->isChecked());
        QVERIFY(radio(d, "colours1")->isChecked());
        QVERIFY(radio(d, "interlace1")->isChecked());
        QCOMPARE(radio(d, "transparency3")->text(), QString::fromUtf8("編集レイヤ(0,0)の色を透過させる(&0)"));
        radio(d, "saveType3")->click();
        radio(d, "interlace0")->click();

        d.askFileName = [] { return QString(); };  // cancelled: nothing runs
        clickSave(d);
        QCOMPARE(runs, 0);
        d.askFileName = [] { return QString("/tmp/x.png"); };
        clickSave(d);  // the export fails: the dialog stays
        QCOMPARE(runs, 1);
        QCOMPARE(d.result(), int(QDialog::Rejected));
        succeed = true;
        clickSave(d);
        QCOMPARE(d.result(), int(QDialog::Accepted));
        QCOMPARE(passed.saveType, 3);
        QCOMPARE(passed.transparency, 3);
        QCOMPARE(passed.colours, 1);
        QCOMPARE(passed.interlace, 0);

        ExportDialog gif({"GIF", false, "GIF形式 (*.gif)"}, ExportSettings{}, [](const std::string&, const ExportSettings&) {
            return true;
        });
        QVERIFY(!radio(gif, "interlace0"));
        QCOMPARE(gif.settings().interlace, 0);
    }

    void exportDialogWritesThePng() {
        kelo::testing::TempDir dir;
        CKelodrawDoc doc;
        doc.initialise(2, 2, Palette{}, 4);
        RecordingReporter rep;
        ExportDialog d({"PNG", true, "PNG形式 (*.png)"}, ExportSettings{}, [&](const std::string& path, const ExportSettings& s) {
            return exportPng(doc, path, s, 0, rep);
        });
        radio(d, "interlace1")->click();
        const QString path = QString::fromStdString(dir.file("e.png"));
        d.askFileName = [&] { return path; };
        clickSave(d);
        QCOMPARE(d.result(), int(QDialog::Accepted));
        IndexedImage image;
        QVERIFY(readPngFile(path.toStdString(), image, rep));
        QCOMPARE(image.pixels, Plane(4, 4));
    }

    void saveAsBoxesFollowTheType() {
        SaveAsRequest request;
        request.suggestion = "pic.png";
        request.type = 2;
        request.colourKey = true;
        request.sixteenColours = false;
        SaveAsDialog d(request);
        QCOMPARE(d.selectedType(), 2);
        QVERIFY(d.colourKeyBox()->isChecked());
        QVERIFY(!d.sixteenColoursBox()->isChecked());
        const QStringList filters = qtFileFilters(saveAsDialogFilters());
        QCOMPARE(filters.front(), QString::fromUtf8("標準ﾋﾞｯﾄﾏｯﾌﾟﾌｧｲﾙ (*.bmp)"));
        QCOMPARE(filters.back(), QString::fromUtf8("全てのﾌｧｲﾙ (*)"));
        const bool expected[6][2] = {{false, true}, {true, true}, {true, true}, {true, true}, {false, false}, {false, false}};
        for (int type = 1; type <= 6; ++type) {
            d.selectNameFilter(filters[type - 1]);
            emit d.filterSelected(filters[type - 1]);
            QCOMPARE(d.selectedType(), type);
            QCOMPARE(d.colourKeyBox()->isEnabled(), expected[type - 1][0]);
            QCOMPARE(d.sixteenColoursBox()->isEnabled(), expected[type - 1][1]);
        }
    }

    void iconDialogSavesTheChosenImagesWithTheirSettings() {
        kelo::testing::TempDir dir;
        CKelodrawDoc a, b, big;
        Palette palette{};
        palette[1] = rgb(9, 9, 9);
        a.initialise(4, 4, palette, 3);
        b.initialise(2, 2, palette, 20);
        big.initialise(129, 2, palette, 1);
        RecordingReporter rep;
        QVERIFY(!runIconSaveDialog(nullptr, {{&big, "big", 0}}, rep));
        QCOMPARE(QString::fromStdString(rep.lastMessage()),
                 QString::fromUtf8("アイコンに対応した画像がありませんでした\n（アイコン作成可能な画像は128 x 128 以下のものです）"));

        IconSaveDialog d({{&a, "a", 3}, {&b, "b", 0}}, rep);
        QCOMPARE(d.openList()->count(), 2);
        d.openList()->setCurrentRow(1);
        d.addSelected();
        d.findChild<QComboBox*>("colours")->setCurrentIndex(1);  // 16 colours
        radio(d, "transparency2")->click();
        d.findChild<QSpinBox*>("index")->setValue(1);
        d.openList()->setCurrentRow(0);
        d.addSelected();
        radio(d, "transparency1")->click();  // its background colour, 3
        d.saveList()->setCurrentRow(0);  // the first keeps its settings
        QVERIFY(d.findChild<QComboBox*>("colours")->currentIndex() == 1);
        QVERIFY(radio(d, "transparency2")->isChecked());

        const std::vector<IconImageChoice> choices = d.choices();
        QCOMPARE(int(choices.size()), 2);
        QCOMPARE(choices[0].doc, &b);
        QVERIFY(choices[0].sixteenColours);
        QCOMPARE(choices[0].transparentIndex, 1);
        QCOMPARE(choices[1].doc, &a);
        QCOMPARE(choices[1].transparentIndex, 3);

        const QString path = QString::fromStdString(dir.file("two.ico"));
        d.askFileName = [&] { return path; };
        clickSave(d);
        QCOMPARE(d.result(), int(QDialog::Accepted));
        std::vector<IndexedImage> images;
        QVERIFY(readIconFile(path.toStdString(), images, rep));
        QCOMPARE(int(images.size()), 2);
        QCOMPARE(images[0].bitsPerPixel, 4);
        QCOMPARE(images[0].pixels, Plane(4, 0));  // 20 is no 16-colour index
        QCOMPARE(images[1].width, 4);
        QCOMPARE(images[1].pixels, Plane(16, 0));  // all transparent: the first black entry
    }
};

QTEST_MAIN(PictureDialogsTest)
#include "picture_dialogs_qtest.moc"
