// Saving and opening through the dispatch with the raster formats: the layer
// warning and its native-file choice, the 16-colour rule, the transparency of
// the PNG save, the after-save steps, unknown extensions, and failed writes
// that leave the old file as it was.
#include "FileTestSupport.h"
#include "ScriptedReporter.h"
#include "TwoLayerDocument.h"
#include "kelo/base/Reporter.h"
#include "kelo/document/FileDispatch.h"
#include "kelo/document/NativeFile.h"
#include "kelo/document/formats/BmpFile.h"
#include "kelo/document/formats/PngFile.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>

using kelo::Answer;
using kelo::CKelodrawDoc;
using kelo::IndexedImage;
using kelo::RecordingReporter;
using namespace kelo::testing;
namespace fs = std::filesystem;

namespace {

void registerFormats() {
    kelo::registerNativeFormat();
    kelo::registerBmpFormat();
    kelo::registerPngFormat();
}


std::unique_ptr<CKelodrawDoc> twoLayers() { return kelo::testing::twoLayerDocument(5, 3); }

const Bytes kFlat = {20, 5, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3};

IndexedImage readBack(const std::string& path) {
    IndexedImage image;
    RecordingReporter rep;
    const bool ok = kelo::fileExtension(path) == ".png" ? kelo::readPngFile(path, image, rep)
                                                         : kelo::readBmpFile(path, image, rep);
    EXPECT_TRUE(ok) << path << ": " << rep.lastMessage();
    return image;
}

} // namespace

TEST(RasterSave, LayerWarningNamesTheFormatAndOffersTheNativeFile) {
    registerFormats();
    TempDir dir;
    struct Case {
        const char* file;
        const char* name;
    };
    for (const Case format : {Case{"pic.bmp", "ﾋﾞｯﾄﾏｯﾌﾟ"}, Case{"pic.png", "PNG"}}) {
        const std::string path = dir.file(format.file), kel = dir.file("pic.kel");
        for (const Answer answer : {Answer::Yes, Answer::No, Answer::Cancel}) {
            fs::remove(path);
            fs::remove(kel);
            auto doc = twoLayers();
            ScriptedReporter rep;
            rep.answers = {answer};
            const bool ok = kelo::saveByExtension(*doc, path, {}, rep);
            ASSERT_EQ(rep.buttons.size(), 1u);
            EXPECT_EQ(rep.buttons[0], (std::vector<std::string>{std::string(format.name) + "形式(&O)", "KELO形式(&E)",
                                                                 "ｷｬﾝｾﾙ(&C)"}));
            EXPECT_NE(rep.questions[0].find(std::string("ここで") + format.name + "形式のまま保存すると"), std::string::npos);
            EXPECT_EQ(ok, answer != Answer::Cancel);
            EXPECT_EQ(fs::exists(path), answer == Answer::Yes) << format.file;
            EXPECT_EQ(fs::exists(kel), answer == Answer::No) << format.file;
            EXPECT_EQ(doc->path, answer == Answer::Yes ? path : answer == Answer::No ? kel : "/work/old.kel");
            EXPECT_EQ(doc->modified, answer == Answer::Cancel);
            if (answer == Answer::Yes) {
                EXPECT_EQ(readBack(path).pixels, kFlat) << format.file;
            }
        }
    }
    // One layer: nothing to warn about.
    auto single = twoLayers();
    single->removeLayer(0);
    ScriptedReporter rep;
    EXPECT_TRUE(kelo::saveByExtension(*single, dir.file("one.bmp"), {}, rep));
    EXPECT_TRUE(rep.questions.empty());
}

TEST(RasterSave, SixteenColoursGiveFourBitFiles) {
    registerFormats();
    TempDir dir;
    // A 4-bit bitmap opens with the 16-colour flag and is saved back in 4 bits.
    Bytes pixels(17 * 2);
    for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = std::uint8_t(i % 16);
    kelo::Palette palette{};
    for (int i = 0; i < 16; ++i) palette[i] = kelo::rgb(std::uint8_t(i), 2, 3);
    RecordingReporter rep;
    ASSERT_TRUE(kelo::writeBmpFile(dir.file("four.bmp"), pixels.data(), 17, 2, palette, 4, rep));
    kelo::OpenResult opened;
    ASSERT_TRUE(kelo::openByExtension(dir.file("four.bmp"), opened, {}, rep)) << rep.lastMessage();
    CKelodrawDoc& doc = *opened.documents.at(0);
    EXPECT_TRUE(doc.sixteenColour);
    EXPECT_TRUE(doc.contentValid);
    ASSERT_TRUE(kelo::saveByExtension(doc, dir.file("back.bmp"), {}, rep));
    const Bytes file = readFile(dir.file("back.bmp"));
    ASSERT_EQ(file.size(), 118u + 2 * 12);
    EXPECT_EQ(file[10], 118);
    EXPECT_EQ(file[28], 4);
    EXPECT_TRUE(rep.questions.empty());

    // Answering the 16-colour question: Yes cuts, No keeps 256 and clears the flag.
    for (const Answer answer : {Answer::Yes, Answer::No, Answer::Cancel}) {
        auto multi = twoLayers();
        multi->sixteenColour = true;
        ScriptedReporter asked;
        asked.answers = {Answer::Yes, answer};  // the layer warning, then the 16-colour question
        const bool ok = kelo::saveByExtension(*multi, dir.file("cut.png"), {}, asked);
        EXPECT_EQ(ok, answer != Answer::Cancel);
        EXPECT_EQ(asked.questions.size(), 2u);
        EXPECT_EQ(multi->sixteenColour, answer != Answer::No);
        if (!ok) continue;
        const IndexedImage image = readBack(dir.file("cut.png"));
        EXPECT_EQ(image.bitsPerPixel, answer == Answer::Yes ? 4 : 8);
        Bytes expected = kFlat;
        if (answer == Answer::Yes) expected[0] = 0;
        EXPECT_EQ(image.pixels, expected);
    }
}

TEST(RasterSave, PngTransparencyIsTheBackgroundColourWhileTheColourKeyIsOn) {
    registerFormats();
    TempDir dir;
    struct Case {
        bool key;
        int keyIndex, background;
        int expected;  // -1: no transparency
    };
    const Case cases[] = {{false, 3, -1, -1}, {true, 3, -1, 3}, {true, 3, 5, 5}};
    for (const Case& c : cases) {
        auto doc = twoLayers();
        doc->colourKeyEnabled = c.key;
        doc->colourKey = std::uint8_t(c.keyIndex);
        kelo::SaveOptions options;
        options.interactive = false;
        options.backgroundIndex = c.background;
        RecordingReporter rep;
        ASSERT_TRUE(kelo::saveByExtension(*doc, dir.file("t.png"), options, rep));
        EXPECT_EQ(readBack(dir.file("t.png")).transparentIndex, c.expected) << c.background;
    }
}

TEST(RasterSave, AfterSaveStepsAndUnknownExtensions) {
    registerFormats();
    TempDir dir;
    for (const bool keep : {false, true}) {
        auto doc = twoLayers();
        doc->removeLayer(0);
        kelo::SaveOptions options;
        options.keepKelPath = keep;
        RecordingReporter rep;
        ASSERT_TRUE(kelo::saveByExtension(*doc, dir.file("a.bmp"), options, rep));
        EXPECT_EQ(doc->path, keep ? "/work/old.kel" : dir.file("a.bmp"));
        EXPECT_FALSE(doc->modified);
        EXPECT_EQ(rep.statuses.back(), "保存しました - " + dir.file("a.bmp"));
    }
    auto doc = twoLayers();
    RecordingReporter rep;
    EXPECT_FALSE(kelo::saveByExtension(*doc, dir.file("a.xyz"), {}, rep));
    ASSERT_EQ(rep.messages.size(), 1u);
    EXPECT_EQ(rep.messages[0].text, "形式を判別出来ませんでした(" + dir.file("a.xyz") + ")");
    EXPECT_EQ(rep.messages[0].caption, "KELO");
    EXPECT_TRUE(doc->modified);

    kelo::setFallbackReader(nullptr);
    writeFile(dir.file("a.xyz"), Bytes{1, 2, 3});
    kelo::OpenResult opened;
    EXPECT_FALSE(kelo::openByExtension(dir.file("a.xyz"), opened, {}, rep));
    EXPECT_EQ(rep.lastMessage(), "このファイルタイプには対応していません。");
    // Extensions are compared without regard to case.
    ASSERT_TRUE(kelo::saveByExtension(*doc, dir.file("UPPER.BMP"), {}, rep));
    EXPECT_TRUE(kelo::openByExtension(dir.file("UPPER.BMP"), opened, {}, rep));
}

TEST(RasterSave, AFailedWriteLeavesTheOldFile) {
    registerFormats();
    TempDir dir;
    for (const char* name : {"big.bmp", "big.png"}) {
        const std::string path = dir.file(name);
        writeFile(path, Bytes{'o', 'l', 'd'});
        const pid_t child = fork();
        if (child == 0) {
            // Files may not grow past 2000 bytes here: the write fails part-way.
            std::signal(SIGXFSZ, SIG_IGN);
            rlimit limit{2000, 2000};
            setrlimit(RLIMIT_FSIZE, &limit);
            auto doc = std::make_unique<CKelodrawDoc>();
            doc->initialise(200, 200, kelo::Palette{}, 0);
            for (std::size_t i = 0; i < doc->planeSize(); ++i) doc->layer(0).plane[i] = std::uint8_t(i * 7919 >> 5);
            doc->path = "/work/old.kel";
            RecordingReporter rep;
            const bool ok = kelo::saveByExtension(*doc, path, {}, rep);
            const bool reported = rep.lastMessage() == "ファイルの書き込みに失敗しました。";
            _exit(!ok && reported && doc->path == "/work/old.kel" ? 0 : 1);
        }
        int status = 0;
        waitpid(child, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << name;
        EXPECT_EQ(readFile(path), (Bytes{'o', 'l', 'd'})) << name;
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(dir.path())) names.push_back(e.path().filename().string());
        EXPECT_EQ(names.size(), 1u) << name;  // no temporary file left behind
        fs::remove(path);
    }
}
