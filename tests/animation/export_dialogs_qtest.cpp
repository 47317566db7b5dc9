// The frame window's four exports through their dialogs: the bitmap name,
// the AVI settings and the encoder choice, the animated GIF settings; the
// values kept in the settings store, the files the exports leave.
#include "animation/AnmTestWindows.h"
#include "animation/AviProbe.h"
#include "document/FileTestSupport.h"
#include "shell/MemoryStore.h"

#include "kelo/animation/export/ExportMessages.h"
#include "kelo/animation/gui/AnimatedGifDialog.h"
#include "kelo/animation/gui/AnimationExports.h"
#include "kelo/animation/gui/AviExportDialog.h"
#include "kelo/animation/gui/CodecDialog.h"
#include "kelo/animation/frames/AnmPatternSet.h"
#include "kelo/base/Reporter.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QtTest>

#include <filesystem>
#include <functional>

using namespace kelo;

namespace {

struct Rig {
    test::TestWindows windows;
    ImageWindowId sheet = windows.open("sheet", 40, 10);
    ImageWindowId other = windows.open("other", 10, 10);
    AnmPatternSet set;
    RecordingReporter reporter;
    test::MemoryStore store;
    kelo::testing::TempDir dir;
    AnimationExports exports{set, windows, reporter, &store, nullptr};
    // What each dialog does when it runs: the test's function, then accept.
    std::function<void(AviExportDialog&)> onAvi;
    std::function<bool(CodecDialog&)> onCodec;
    std::function<void(AnimatedGifDialog&)> onGif;
    QStringList dialogs;

    Rig() {
        AnmPattern& p = set.ensurePattern();
        for (int i = 0; i < 3; ++i) p.insertFrame(i, test::sheetFrame(sheet, 10 * i, 100));
        exports.runDialog = [this](QDialog& d) {
            dialogs << d.windowTitle();
            if (auto* avi = qobject_cast<AviExportDialog*>(&d)) {
                if (onAvi) onAvi(*avi);
            } else if (auto* codec = qobject_cast<CodecDialog*>(&d)) {
                if (onCodec && !onCodec(*codec)) return false;
            } else if (auto* gif = qobject_cast<AnimatedGifDialog*>(&d)) {
                if (onGif) onGif(*gif);
            }
            d.accept();
            return d.result() == QDialog::Accepted;
        };
    }
};

QString u(const char* text) { return QString::fromUtf8(text); }

} // namespace

class ExportDialogsTest : public QObject {
    Q_OBJECT
private slots:
    void bitmapsTakeTheNameAndRefuseOneWithoutBmp() {
        Rig rig;
        QString name = QString::fromStdString(rig.dir.file("walk.png"));
        rig.exports.askBitmapName = [&] { return name; };
        rig.exports.run(FrameExport::Bitmap8);
        QCOMPARE(rig.reporter.lastMessage(), std::string(anm::kNoExtension));
        name = QString::fromStdString(rig.dir.file("walk.bmp"));
        rig.exports.run(FrameExport::Bitmap4);
        for (const char* file : {"walk_001.bmp", "walk_002.bmp", "walk_003.bmp"})
            QVERIFY(std::filesystem::exists(rig.dir.file(file)));
        QCOMPARE(std::filesystem::file_size(rig.dir.file("walk_001.bmp")), std::uintmax_t(118 + 10 * 8));
    }

    void aviDialogKeepsItsValuesAndTheChosenEncoder() {
        Rig rig;
        const std::string path = rig.dir.file("walk.avi");
        rig.onAvi = [&](AviExportDialog& d) {
            QCOMPARE(d.windowTitle(), u("アニメーションパターンをAVIファイルへ保存"));
            QVERIFY(d.colourTypeButton(kAvi16Bit)->isChecked());  // the defaults
            QCOMPARE(d.fpsBox()->value(), 1000);
            QVERIFY(!d.loopCountBox()->isEnabled());
            d.nameRow()->setFileName(QString::fromStdString(rig.dir.file("walk")));  // ".avi" is added
            d.colourTypeButton(kAvi8Bit)->setChecked(true);
            d.topPaletteBox()->setChecked(true);
            d.backgroundButton(kAviCustom)->setChecked(true);
            QVERIFY(d.customButton()->isEnabled());
            d.pickColour = [](int& r, int& g, int& b) {
                r = 10, g = 20, b = 30;
                return true;
            };
            d.customButton()->click();
            d.loopBox()->setChecked(true);
            d.loopCountBox()->setValue(2);
            d.fpsBox()->setValue(10);
            d.cautionButton()->click();
            QCOMPARE(rig.reporter.lastMessage(), std::string(anm::kAviCaution));
        };
        std::string first = "?";
        rig.onCodec = [&](CodecDialog& d) {
            first = d.encoder();
            const auto items = d.list()->findItems("(ffv1)", Qt::MatchEndsWith);
            if (items.size() != 1) return false;
            d.list()->setCurrentItem(items.front());
            return true;
        };
        rig.exports.run(FrameExport::Avi);
        QCOMPARE(first, std::string());  // uncompressed first
        QCOMPARE(rig.dialogs, (QStringList{u("アニメーションパターンをAVIファイルへ保存"), u("ビデオの圧縮")}));
        // Twice three frames of 100 ms at 10 FPS, from the chosen encoder.
        QCOMPARE(QString::fromStdString(test::probe(path, "stream=codec_name,nb_frames")),
                 QString("codec_name=ffv1\nnb_frames=6\n"));
        const auto at = [&](const char* key) { return rig.store.ints[std::string("Dialog\\SaveAsAVI/") + key]; };
        QCOMPARE(at("m_nColorType"), 0);
        QCOMPARE(at("m_bUseTopPalette"), 1);
        QCOMPARE(at("m_nBGColor"), 2);
        QCOMPARE(at("m_BGCustom_G"), 20);
        QCOMPARE(at("m_bLoop"), 1);
        QCOMPARE(at("m_nLoop"), 2);
        QCOMPARE(at("m_nFPS"), 10);
        QCOMPARE(rig.store.strings["Dialog\\SaveAsAVI/m_strCodec"], std::string("ffv1"));

        // The next export starts from them; cancelling the encoder choice writes nothing.
        std::filesystem::remove(path);
        rig.onAvi = [&](AviExportDialog& d) {
            QVERIFY(d.colourTypeButton(kAvi8Bit)->isChecked());
            QCOMPARE(d.fpsBox()->value(), 10);
            d.nameRow()->setFileName(QString::fromStdString(path));
        };
        rig.onCodec = [&](CodecDialog& d) {
            first = d.encoder();
            return false;  // cancelled
        };
        const std::size_t messages = rig.reporter.messages.size();
        rig.exports.run(FrameExport::Avi);
        QCOMPARE(first, std::string("ffv1"));  // the one used last
        QVERIFY(!std::filesystem::exists(path));
        QCOMPARE(rig.reporter.messages.size(), messages);
    }

    void eightBitAviWithoutAPaletteImageSaysSo() {
        Rig rig;
        rig.windows.close(rig.sheet);  // every frame's image is gone
        rig.onAvi = [&](AviExportDialog& d) {
            d.nameRow()->setFileName(QString::fromStdString(rig.dir.file("none.avi")));
            d.colourTypeButton(kAvi8Bit)->setChecked(true);
            d.topPaletteBox()->setChecked(true);
        };
        rig.exports.run(FrameExport::Avi);
        QCOMPARE(rig.reporter.lastMessage(), std::string(anm::kNoFrames));
        QCOMPARE(rig.dialogs.size(), 1);  // no encoder choice
        QVERIFY(!std::filesystem::exists(rig.dir.file("none.avi")));
    }

    void animatedGifDialogWritesTheFileAndKeepsItsFourValues() {
        Rig rig;
        rig.onGif = [&](AnimatedGifDialog& d) {
            QCOMPARE(d.windowTitle(), u("アニメーションGIF形式で保存　各種設定"));
            QVERIFY(d.disposalButton(kGifDisposalBackground)->isChecked());
            QCOMPARE(d.loopBox()->value(), 0);
            QCOMPARE(d.commonChooser()->window(), rig.sheet);  // the first frame's image
            d.nameRow()->setFileName(QString::fromStdString(rig.dir.file("walk")));
            d.loopBox()->setValue(3);
            d.localPaletteBox()->setChecked(true);
            d.disposalButton(kGifDisposalPrevious)->setChecked(true);
        };
        rig.exports.run(FrameExport::Gif);
        QVERIFY(std::filesystem::exists(rig.dir.file("walk.gif")));
        const auto at = [&](const char* key) { return rig.store.ints[std::string("Dialog\\SaveAsAnimeGIF/") + key]; };
        QCOMPARE(at("m_nLoop"), 3);
        QCOMPARE(at("m_bLocalPalette"), 1);
        QCOMPARE(at("m_nBGMode"), 3);
        QCOMPARE(at("m_bPaletteUseTopFrame"), 0);
        QVERIFY(rig.reporter.messages.empty());
    }
};

QTEST_MAIN(ExportDialogsTest)
#include "export_dialogs_qtest.moc"
