// The animation file: the text form as written, the reader's rules and its
// hardening, the older binary form, and opening with window resolution.
#include "AnmTestWindows.h"
#include "document/FileTestSupport.h"
#include "kelo/animation/frames/AnmFile.h"
#include "kelo/animation/frames/AnmOpen.h"
#include "kelo/animation/frames/FrameMessages.h"
#include "kelo/base/Reporter.h"
#include "kelo/base/TextCodec.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <sys/stat.h>

using namespace kelo;

namespace {

using kelo::testing::TempDir;

void writeBytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::vector<AnmPattern> readText(const std::string& text, bool expectValid = true) {
    std::istringstream in(text);
    std::vector<AnmPattern> patterns;
    EXPECT_EQ(readAnimationText(in, patterns), expectValid);
    return patterns;
}

const std::string kHeader = ";KELO\x97p\x83" "A\x83j\x83\x81\x81[\x83V\x83\x87\x83\x93\x83" "f\x81[\x83^\nANIME_VERSION=1\n\n";

std::string frameText(int number, const std::string& title, int srcX, int delay = 33) {
    return "\tFRAME_NUMBER=" + std::to_string(number) + "\n\t\tFILENAME=\n\t\tWIN_TITLE=" + title +
           "\n\t\tSRC_X=" + std::to_string(srcX) +
           "\n\t\tSRC_Y=0\n\t\tLAYER_NUM=0\n\t\tWIDTH=4\n\t\tHEIGHT=4\n\t\tDEST_X=0\n\t\tDEST_Y=0\n\t\tDELAY=" +
           std::to_string(delay) + "\n\t\tLAYER_ADD=0\n\t\tCKEY_ENABLE=0\n\t\tCKEY_NUM=0\n\n";
}

AnmFrame frame(ImageWindowId w, int srcX, int srcY, int width, int height) {
    AnmFrame f;
    f.window = w;
    f.srcX = srcX;
    f.srcY = srcY;
    f.width = width;
    f.height = height;
    return f;
}

TEST(AnmTextFile, WritesTheTextFormExactly) {
    test::TestWindows windows;
    const ImageWindowId w = windows.open("walk.kel", 64, 32, 2, "/pics/walk.kel");
    AnmPatternSet set;
    set.appendPattern();
    set.patterns[0].name = "歩き";
    AnmFrame a = frame(w, 16, 8, 16, 24);
    a.layer = 1;
    a.destX = -3;
    a.destY = 7;
    a.delay = 120;
    a.layerMode = kFrameLayerVisible;
    a.colourKeyEnabled = true;
    a.colourKey = 255;
    AnmFrame b = frame(99, 0, 0, 8, 8);  // its window has closed: the names it kept
    b.windowTitle = "old.kel";
    b.fileName = "/pics/old.kel";
    set.patterns[0].frames = {a, b};
    set.appendPattern();  // an empty pattern writes only its heading

    const std::string expected = kHeader +
                                 "\n;--------------------------\nPATTERN_NAME=\x95\xe0\x82\xab\n\n"
                                 "\tFRAME_NUMBER=1\n\t\tFILENAME=/pics/walk.kel\n\t\tWIN_TITLE=walk.kel\n"
                                 "\t\tSRC_X=16\n\t\tSRC_Y=8\n\t\tLAYER_NUM=1\n\t\tWIDTH=16\n\t\tHEIGHT=24\n"
                                 "\t\tDEST_X=-3\n\t\tDEST_Y=7\n\t\tDELAY=120\n\t\tLAYER_ADD=1\n\t\tCKEY_ENABLE=1\n"
                                 "\t\tCKEY_NUM=255\n\n"
                                 "\tFRAME_NUMBER=2\n\t\tFILENAME=/pics/old.kel\n\t\tWIN_TITLE=old.kel\n"
                                 "\t\tSRC_X=0\n\t\tSRC_Y=0\n\t\tLAYER_NUM=0\n\t\tWIDTH=8\n\t\tHEIGHT=8\n"
                                 "\t\tDEST_X=0\n\t\tDEST_Y=0\n\t\tDELAY=0\n\t\tLAYER_ADD=0\n\t\tCKEY_ENABLE=0\n"
                                 "\t\tCKEY_NUM=0\n\n"
                                 "\n;--------------------------\nPATTERN_NAME=noname001\n\n";
    EXPECT_EQ(animationFileText(set, windows), expected);
    EXPECT_EQ(kHeader, utf8ToCp932(";KELO用アニメーションデータ\nANIME_VERSION=1\n\n"));

    AnmPatternSet none;
    EXPECT_EQ(animationFileText(none, windows), kHeader);  // only the two header strings
}

TEST(AnmTextFile, SavesThroughAnAtomicWriteAndReportsAFolderThatCannotTakeIt) {
    TempDir dir;
    test::TestWindows windows;
    AnmPatternSet set;
    set.appendPattern();
    RecordingReporter reporter;
    const std::string path = dir.file("a.anm");
    EXPECT_TRUE(writeAnimationFile(path, set, windows, reporter));
    EXPECT_EQ(readBytes(path), animationFileText(set, windows));
    EXPECT_FALSE(writeAnimationFile(dir.file("missing/a.anm"), set, windows, reporter));
    ASSERT_EQ(reporter.messages.size(), 1u);
    EXPECT_EQ(reporter.messages[0].text, anm::kCreateFailed);
    EXPECT_EQ(reporter.messages[0].caption, dir.file("missing/a.anm"));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(std::filesystem::path(path).parent_path()), {}), 1);
}

TEST(AnmTextFile, FramesAreNumberedByTheirOrderAndAVersionLineIsRequired) {
    const auto patterns = readText(kHeader + "PATTERN_NAME=p\n" + frameText(5, "a", 11) + frameText(3, "b", 22));
    ASSERT_EQ(patterns.size(), 1u);
    ASSERT_EQ(patterns[0].frames.size(), 2u);
    EXPECT_EQ(patterns[0].frames[0].srcX, 11);
    EXPECT_EQ(patterns[0].frames[1].srcX, 22);
    EXPECT_EQ(patterns[0].frames[1].windowTitle, "b");

    EXPECT_TRUE(readText("PATTERN_NAME=p\n" + frameText(1, "a", 1), false).empty());
    // Everything before the version line is ignored, its number is not checked.
    const auto later = readText("PATTERN_NAME=early\n" + frameText(1, "a", 1) + "ANIME_VERSION=7\nPATTERN_NAME=late\n");
    ASSERT_EQ(later.size(), 1u);
    EXPECT_EQ(later[0].name, "late");
    EXPECT_TRUE(later[0].frames.empty());
}

TEST(AnmTextFile, LineEndsAreDroppedWhateverTheyAreAndNothingElse) {
    const std::string lf = kHeader + "PATTERN_NAME=p\n" + frameText(1, "a.kel", 12, 250);
    std::string crlf;
    for (char c : lf) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    std::string noFinalEnd = lf.substr(0, lf.size() - 1);  // the CKEY_NUM line ends the file
    noFinalEnd.replace(noFinalEnd.rfind("CKEY_NUM=0"), 10, "CKEY_NUM=37");
    for (const std::string& text : {lf, crlf}) {
        const auto patterns = readText(text);
        ASSERT_EQ(patterns.size(), 1u);
        ASSERT_EQ(patterns[0].frames.size(), 1u);
        EXPECT_EQ(patterns[0].frames[0].windowTitle, "a.kel");
        EXPECT_EQ(patterns[0].frames[0].delay, 250);
    }
    const auto last = readText(noFinalEnd.substr(0, noFinalEnd.size() - 1));
    EXPECT_EQ(last[0].frames[0].colourKey, 37);  // no digit lost
}

TEST(AnmTextFile, PrefixesMatchExactlyAndNumbersReadAsPercentD) {
    const std::string text = kHeader + "\t\tSRC_X=5\n"  // before any pattern
                             "PATTERN_NAME=p\n\t\tSRC_X=6\n"  // before any frame
                             "\tFRAME_NUMBER=1\n"
                             "\tSRC_X=7\n"          // one tab: unknown
                             " \t\tSRC_Y=8\n"       // a blank first: unknown
                             "\t\tsrc_x=9\n"        // case matters
                             "\t\tWIDTH=  -12xyz\n"
                             "\t\tHEIGHT=abc\n"
                             "\t\tDEST_X=99999999999\n"
                             "\t\tDEST_Y=-99999999999\n"
                             "\t\tDELAY=+40\n"
                             "\t\tLAYER_NUM=65537\n"
                             "\t\tCKEY_NUM=300\n"
                             "\t\tLAYER_ADD=\n"
                             "; \t\tDELAY=1\n"
                             "UNKNOWN=1\n";
    const auto patterns = readText(text);
    ASSERT_EQ(patterns.size(), 1u);
    ASSERT_EQ(patterns[0].frames.size(), 1u);
    const AnmFrame& f = patterns[0].frames[0];
    EXPECT_EQ(f.srcX, 0);
    EXPECT_EQ(f.srcY, 0);
    EXPECT_EQ(f.width, -12);
    EXPECT_EQ(f.height, 0);
    EXPECT_EQ(f.destX, std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(f.destY, std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(f.delay, 40);
    EXPECT_EQ(f.layer, 1);
    EXPECT_EQ(f.colourKey, 300 & 255);
    EXPECT_EQ(f.layerMode, kFrameLayerSingle);
}

TEST(AnmTextFile, OverLongLinesAreCutAndTheirRestIsNotReadAsALine) {
    const std::string title(3000, 'x');
    const std::string text = kHeader + "PATTERN_NAME=p\n\tFRAME_NUMBER=1\n\t\tWIN_TITLE=" + title +
                             "\tFRAME_NUMBER=2\n\t\tSRC_X=4\n";
    const auto patterns = readText(text);
    ASSERT_EQ(patterns[0].frames.size(), 1u);
    EXPECT_EQ(patterns[0].frames[0].windowTitle.size(), kAnimationLineLimit - std::string("\t\tWIN_TITLE=").size());
    EXPECT_EQ(patterns[0].frames[0].srcX, 4);

    // A line end that falls right after the limit, and a character cut in two.
    const std::string edge = kHeader + "PATTERN_NAME=" + std::string(kAnimationLineLimit - 14, 'n') + "\x82\xa0\n" +
                             "\tFRAME_NUMBER=1\n";
    const auto cut = readText(edge);
    ASSERT_EQ(cut.size(), 1u);
    EXPECT_EQ(cut[0].name, std::string(kAnimationLineLimit - 14, 'n'));
    EXPECT_EQ(cut[0].frames.size(), 1u);
}

TEST(AnmTextFile, PatternsAndFramesBeyond512AreIgnoredWithTheirLines) {
    std::string text = kHeader;
    for (int p = 0; p < 513; ++p) text += "PATTERN_NAME=p" + std::to_string(p) + "\n\tFRAME_NUMBER=1\n\t\tSRC_X=" + std::to_string(p) + "\n";
    auto patterns = readText(text);
    ASSERT_EQ(patterns.size(), 512u);
    EXPECT_EQ(patterns.back().frames[0].srcX, 511);

    text = kHeader + "PATTERN_NAME=p\n";
    for (int i = 0; i < 513; ++i) text += "\tFRAME_NUMBER=" + std::to_string(i + 1) + "\n\t\tSRC_X=" + std::to_string(i) + "\n";
    text += "PATTERN_NAME=q\n\tFRAME_NUMBER=1\n";
    patterns = readText(text);
    ASSERT_EQ(patterns.size(), 2u);
    ASSERT_EQ(patterns[0].frames.size(), 512u);
    EXPECT_EQ(patterns[0].frames.back().srcX, 511);  // the 513th frame's field went nowhere
    EXPECT_EQ(patterns[1].frames.size(), 1u);
}

TEST(AnmTextFile, SeveralPatternsComeBackAsTheyWereWritten) {
    test::TestWindows windows;
    const ImageWindowId a = windows.open("歩き.kel", 64, 64, 3, "/絵/歩き.kel");
    const ImageWindowId b = windows.open("jump.kel", 32, 32);
    AnmPatternSet set;
    set.appendPattern();
    set.patterns[0].name = "walk";
    for (int i = 0; i < 4; ++i) {
        AnmFrame f = frame(a, 16 * i, 8, 16, 16);
        f.layer = std::uint16_t(i % 3);
        f.destX = i;
        f.destY = -i;
        f.delay = 10 * (i + 1);
        f.layerMode = std::uint8_t(i & 1);
        f.colourKeyEnabled = i == 2;
        f.colourKey = std::uint8_t(200 + i);
        set.patterns[0].frames.push_back(f);
    }
    set.appendPattern();
    set.patterns[1].name = "ジャンプ";
    set.patterns[1].frames.push_back(frame(b, 1, 2, 3, 4));
    set.appendPattern();  // empty

    std::istringstream in(animationFileText(set, windows));
    std::vector<AnmPattern> back;
    ASSERT_TRUE(readAnimationText(in, back));
    ASSERT_EQ(back.size(), 3u);
    for (std::size_t p = 0; p < 3; ++p) {
        EXPECT_EQ(back[p].name, set.patterns[p].name);
        ASSERT_EQ(back[p].frames.size(), set.patterns[p].frames.size());
        for (std::size_t i = 0; i < back[p].frames.size(); ++i) {
            AnmFrame expected = set.patterns[p].frames[i];
            expected.window = kNoWindow;  // resolved by opening, not by reading
            expected.windowTitle = windows.title(set.patterns[p].frames[i].window);
            expected.fileName = windows.doc(set.patterns[p].frames[i].window).path;
            EXPECT_EQ(back[p].frames[i], expected) << p << " " << i;
        }
    }
}

std::string binaryFile(std::uint32_t w, std::uint32_t h, std::uint16_t count,
                       const std::vector<std::tuple<int, int, int, std::string>>& frames) {
    std::string b = std::string("KELO ANM", 8) + '\0' + '\x7f';
    auto put = [&](std::uint64_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) b += char((v >> (8 * i)) & 0xFF);
    };
    put(w, 4);
    put(h, 4);
    put(count, 2);
    for (const auto& [x, y, layer, title] : frames) {
        put(std::uint32_t(x), 4);
        put(std::uint32_t(y), 4);
        put(std::uint16_t(layer), 2);
        put(title.size(), 2);
        b += title;
    }
    return b;
}

TEST(AnmBinaryFile, ReadsTheOlderFormIntoOnePattern) {
    const std::string bytes =
        binaryFile(16, 24, 2, {{32, 0, 1, "walk.kel"}, {-4, 48, 0, "\x95\xe0\x82\xab.kel"}});
    std::istringstream in(bytes);
    std::vector<AnmPattern> patterns;
    ASSERT_TRUE(readAnimationBinary(in, patterns));
    ASSERT_EQ(patterns.size(), 1u);
    ASSERT_EQ(patterns[0].frames.size(), 2u);
    const AnmFrame& f = patterns[0].frames[1];
    EXPECT_EQ(f.srcX, -4);
    EXPECT_EQ(f.srcY, 48);
    EXPECT_EQ(f.width, 16);
    EXPECT_EQ(f.height, 24);
    EXPECT_EQ(f.delay, 33);
    EXPECT_EQ(f.destX, 0);
    EXPECT_EQ(f.layerMode, kFrameLayerSingle);
    EXPECT_FALSE(f.colourKeyEnabled);
    EXPECT_EQ(f.windowTitle, "歩き.kel");
    EXPECT_TRUE(f.fileName.empty());
    EXPECT_EQ(patterns[0].frames[0].layer, 1);
}

TEST(AnmBinaryFile, RefusesAWrongMagicAndATruncatedFileAndKeeps512Frames) {
    std::vector<AnmPattern> patterns;
    const std::string good = binaryFile(8, 8, 1, {{0, 0, 0, "a"}});
    for (std::string bad : {good.substr(0, good.size() - 1), good.substr(0, 12), std::string("KELO ANX") + good.substr(8),
                            good.substr(0, 8) + '\x01' + good.substr(9)}) {
        std::istringstream in(bad);
        EXPECT_FALSE(readAnimationBinary(in, patterns));
    }
    // A title length beyond the file asks for no more than what is there.
    std::string longTitle = binaryFile(8, 8, 1, {});
    longTitle += std::string(10, '\0') + "\xff\xff" + "abc";
    std::istringstream in(longTitle);
    EXPECT_FALSE(readAnimationBinary(in, patterns));

    std::vector<std::tuple<int, int, int, std::string>> many(600, {1, 2, 0, "t"});
    std::istringstream big(binaryFile(8, 8, 600, many));
    ASSERT_TRUE(readAnimationBinary(big, patterns));
    EXPECT_EQ(patterns[0].frames.size(), 512u);
}

// A device or a pipe is no animation file: from /dev/zero the text form
// would read one endless line, a pipe would wait for a writer.
TEST(AnmFile, OnlyRegularFilesAreRead) {
    TempDir dir;
    ASSERT_EQ(::mkfifo(dir.file("pipe.anm").c_str(), 0600), 0);
    std::vector<AnmPattern> patterns;
    EXPECT_FALSE(readAnimationFile("/dev/zero", patterns));
    EXPECT_FALSE(readAnimationFile(dir.file("pipe.anm"), patterns));
    EXPECT_TRUE(patterns.empty());
}

struct Opening : ::testing::Test {
    TempDir dir;
    test::TestWindows windows;
    AnmPatternSet set;
    RecordingReporter reporter;
    std::string path = dir.file("a.anm");
};

TEST_F(Opening, FramesFindTheirWindowsByTitleAndTheRestStayWithoutOne) {
    const ImageWindowId w = windows.open("walk.kel", 40, 10);
    writeBytes(path, kHeader + "PATTERN_NAME=p\n" + frameText(1, "walk.kel", 20) + frameText(2, "walk.kel", 37) +
                         frameText(3, "gone.kel", 0) + "PATTERN_NAME=q\n" + frameText(1, "walk.kel", 4));
    set.appendPattern();  // replaced by the file's patterns
    std::vector<AnmLoadRow> rows;
    ASSERT_TRUE(openAnimationFile(set, windows, path, true, reporter, &rows));
    ASSERT_EQ(set.patternCount(), 2);
    EXPECT_EQ(set.current, 0);
    const AnmPattern& p = set.patterns[0];
    ASSERT_EQ(p.frameCount(), 3);
    EXPECT_EQ(p.frames[0].window, w);
    EXPECT_EQ(p.frames[1].window, kNoWindow);  // 37 + 4 > 40: not valid
    EXPECT_EQ(p.frames[2].window, kNoWindow);
    EXPECT_EQ(p.frames[2].windowTitle, "gone.kel");  // kept for the next save
    EXPECT_EQ(p.selectedIndices(), (std::vector<int>{0}));
    EXPECT_EQ(set.patterns[1].selectedIndices(), (std::vector<int>{0}));
    EXPECT_EQ(p.width, 4);  // recomputed over the frames
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_TRUE(rows[0].found);
    EXPECT_FALSE(rows[1].found);
    EXPECT_EQ(rows[3].pattern, 1);
    EXPECT_EQ(rows[3].frame, 0);
    EXPECT_EQ(rows[1].srcX, 37);
    EXPECT_TRUE(windows.openRequests.empty());  // no file named
}

TEST_F(Opening, NamedImagesAreOpenedOnceWhenAsked) {
    windows.files["/pics/walk.kel"] = {"walk.kel", 64, 64};
    std::string text = kHeader + "PATTERN_NAME=p\n";
    for (int i = 0; i < 3; ++i) {
        std::string f = frameText(i + 1, "walk.kel", 4 * i);
        f.replace(f.find("FILENAME=") + 9, 0, "/pics/walk.kel");
        text += f;
        f = frameText(i + 4, "lost.kel", 0);
        f.replace(f.find("FILENAME=") + 9, 0, "/pics/lost.kel");
        text += f;
    }
    writeBytes(path, text);
    ASSERT_TRUE(openAnimationFile(set, windows, path, false, reporter));
    EXPECT_TRUE(windows.openRequests.empty());
    EXPECT_EQ(set.patterns[0].frames[0].window, kNoWindow);

    ASSERT_TRUE(openAnimationFile(set, windows, path, true, reporter));
    EXPECT_EQ(windows.openRequests, (std::vector<std::string>{"/pics/walk.kel", "/pics/lost.kel"}));
    ASSERT_EQ(windows.windows().size(), 1u);
    for (int i : {0, 2, 4}) EXPECT_EQ(set.patterns[0].frames[std::size_t(i)].window, windows.windows()[0]);
    EXPECT_EQ(set.patterns[0].frames[1].window, kNoWindow);
}

TEST_F(Opening, AFileThatIsNeitherFormIsReportedAndTheOpenPatternsStay) {
    writeBytes(path, "PATTERN_NAME=p\n");
    set.appendPattern();
    set.patterns[0].frames.push_back(frame(1, 0, 0, 1, 1));
    ASSERT_FALSE(openAnimationFile(set, windows, path, true, reporter));
    EXPECT_EQ(reporter.lastMessage(), anm::kReadFailed);
    EXPECT_EQ(reporter.messages.back().caption, path);
    EXPECT_EQ(set.patterns[0].frameCount(), 1);
    EXPECT_FALSE(openAnimationFile(set, windows, dir.file("none.anm"), true, reporter));
}

TEST_F(Opening, TheBinaryFormIsTriedFirst) {
    windows.open("walk.kel", 64, 64, 2);
    writeBytes(path, binaryFile(16, 16, 2, {{0, 0, 1, "walk.kel"}, {16, 0, 2, "walk.kel"}}));
    ASSERT_TRUE(openAnimationFile(set, windows, path, true, reporter));
    ASSERT_EQ(set.patterns[0].frameCount(), 2);
    EXPECT_NE(set.patterns[0].frames[0].window, kNoWindow);
    EXPECT_EQ(set.patterns[0].frames[1].window, kNoWindow);  // layer 2 of a two-layer image
    EXPECT_EQ(set.patterns[0].width, 16);
}

TEST_F(Opening, AClosedWindowsFramesKeepItsNamesForTheNextSave) {
    const ImageWindowId w = windows.open("walk.kel", 40, 10, 1, "/pics/walk.kel");
    set.appendPattern();
    set.patterns[0].frames.push_back(frame(w, 0, 0, 4, 4));
    rememberClosingWindow(set, w, windows.title(w), windows.doc(w).path);
    windows.close(w);
    const std::string text = animationFileText(set, windows);
    EXPECT_NE(text.find("\t\tFILENAME=/pics/walk.kel\n\t\tWIN_TITLE=walk.kel\n"), std::string::npos);
}

} // namespace
