// Batch mode driven through runBatch() with temporary files.
#include "kelo/document/FileDispatch.h"
#include "kelo/document/NativeFile.h"
#include "kelo/shell/batch/Batch.h"
#include "kelo/base/Reporter.h"

#include "base/FileFaults.h"
#include "shell/BatchRun.h"
#include "document/FileTestSupport.h"
#include "document/Kelo2TestFile.h"

#include <cstring>
#include <filesystem>
#include <sstream>

namespace kelo {
namespace {

using namespace kelo::testing;

class BatchTest : public ::testing::Test {
protected:
    // Two layers 4 × 2; names with Japanese text and with JSON's special characters.
    std::string nativeSample() {
        CKelodrawDoc doc;
        doc.width = 4;
        doc.height = 2;
        doc.transparentIndex = 9;
        doc.palette[1] = rgb(0x12, 0xAB, 0xFF);
        for (int l = 0; l < 2; ++l) {
            auto layer = doc.CreateLayer();
            for (std::size_t p = 0; p < layer->plane.size(); ++p) layer->plane[p] = std::uint8_t('a' + p + l);
            doc.layers[l] = std::move(layer);
        }
        doc.layerCount = 2;
        doc.layer(0).setNameText("線画");
        std::memcpy(doc.layer(1).name.data(), "q\"b\\c\x01", 7);
        doc.layer(1).visible = 0;
        const std::string path = dir.file("in.kel");
        SilentReporter quiet;
        EXPECT_TRUE(writeNativeFile(doc, path, false, quiet));
        return path;
    }
    TempDir dir;
};

TEST_F(BatchTest, InfoDescribesEveryDocument) {
    const BatchRun r = batch({"--info", nativeSample()});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    const std::string& j = r.out;
    EXPECT_EQ(j.front(), '[');
    for (const char* expected : {"\"width\": 4,", "\"height\": 2,", "\"layer_count\": 2,", "\"edit_layer\": 0,",
                                 "\"next_layer_number\": 2,", "\"transparent_index\": 9,", "\"sixteen_colour\": false,",
                                 "\"colour_key_enabled\": false,", "\"colour_key_index\": 0,",
                                 "\"palette\": [\"#000000\", \"#12abff\", \"#000000\""}) {
        EXPECT_NE(j.find(expected), std::string::npos) << expected << "\n" << j;
    }
    // SHA-256 of the planes "abcdefgh" and "bcdefghi".
    const std::string plane0 = "9c56cc51b374c3ba189210d5b6d4bf57790d351c96c47c02190ecf1e430635ab";
    const std::string plane1 = "4cb9c6de4c9961b72f2fc78cad2401ca037a7191a264099cbdac4b1abea332ff";
    EXPECT_NE(j.find("{\"index\": 0, \"name\": \"線画\", \"name_hex\": \"90fc89e6\", \"visible\": true, \"sha256\": \"" +
                     plane0 + "\"}"),
              std::string::npos)
        << j;
    EXPECT_NE(j.find("{\"index\": 1, \"name\": \"q\\\"b\\\\c\\u0001\", \"name_hex\": \"7122625c6301\", "
                     "\"visible\": false, \"sha256\": \"" + plane1 + "\"}"),
              std::string::npos)
        << j;
    std::size_t colours = 0;
    for (std::size_t at = j.find("\"#"); at != std::string::npos; at = j.find("\"#", at + 1)) ++colours;
    EXPECT_EQ(colours, 256u);
}

TEST_F(BatchTest, SaveAsWritesEachDocumentOfAMultiImageFile) {
    const std::string in = dir.file("three.kel");
    writeFile(in, kelo2(threeImages()));
    const std::string out = dir.file("out.kel");
    const BatchRun r = batch({"--batch", in, "--save-as", out, "--gif-mode", "1"});
    ASSERT_EQ(r.status, 0) << r.err;
    for (const std::string& p : {out, dir.file("out_001.kel"), dir.file("out_002.kel")})
        EXPECT_TRUE(std::filesystem::exists(p)) << p;
    EXPECT_FALSE(std::filesystem::exists(dir.file("out_003.kel")));

    const BatchRun info = batch({"--info", dir.file("out_001.kel")});
    ASSERT_EQ(info.status, 0) << info.err;
    EXPECT_NE(info.out.find("\"width\": 2,"), std::string::npos);
    EXPECT_NE(info.out.find("\"palette\": [\"#1e140a\""), std::string::npos) << info.out;

    const BatchRun all = batch({"--info", in});  // one object per image
    ASSERT_EQ(all.status, 0);
    std::size_t objects = 0;
    for (std::size_t at = all.out.find("\"layers\""); at != std::string::npos; at = all.out.find("\"layers\"", at + 1))
        ++objects;
    EXPECT_EQ(objects, 3u);
}

TEST_F(BatchTest, FailuresGoToTheErrorStreamWithStatusOne) {
    const std::string in = nativeSample();
    struct Case {
        std::vector<std::string> args;
        std::string inError;
    };
    const std::vector<Case> cases = {
        {{"--info", dir.file("missing.kel")}, "ファイルを開けませんでした。"},
        {{"--batch", in, "--save-as", dir.file("no/such/dir.kel")}, "ファイルを開けませんでした。"},
        {{"--batch", in, "--save-as", dir.file("out.unknown")}, dir.file("out.unknown")},
        {{"--batch", in}, "usage"},
        {{"--batch", in, "--save-as", dir.file("o.kel"), "--gif-mode", "3"}, "--gif-mode"},
        {{"--info", in, "--save-as", dir.file("o.kel")}, "usage"},
        {{"--info", in, "--bogus"}, "unexpected argument: --bogus"},
        {{"--info"}, "unexpected argument: --info"},
    };
    for (const auto& c : cases) {
        const BatchRun r = batch(c.args);
        EXPECT_EQ(r.status, 1) << c.args.back();
        EXPECT_EQ(r.out, "") << c.args.back();
        EXPECT_NE(r.err.find(c.inError), std::string::npos) << c.args.back() << ": " << r.err;
    }
}

// The outputs of a run are put in place together: when document 2 cannot be
// saved, document 1's file is not written either, and files that were there
// stay byte for byte (no 0-byte "_001" file, no temporary file).
TEST_F(BatchTest, AFailedOutputLeavesEveryFileAsItWas) {
    const Bytes old = {'o', 'l', 'd'};
    const std::string out = dir.file("out.kel");

    // Document 2's name is taken by a folder.
    const std::string three = dir.file("three.kel");
    writeFile(three, kelo2(threeImages()));
    writeFile(out, old);
    std::filesystem::create_directory(dir.file("out_001.kel"));
    const BatchRun r = batch({"--batch", three, "--save-as", out});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find(dir.file("out_001.kel") + ": ファイルを開けませんでした。"), std::string::npos) << r.err;
    EXPECT_EQ(readFile(out), old);
    EXPECT_TRUE(std::filesystem::is_directory(dir.file("out_001.kel")));
    EXPECT_EQ(namesIn(dir.path()), (std::vector<std::string>{"out.kel", "out_001.kel", "three.kel"}));
    std::filesystem::remove(dir.file("out_001.kel"));

    // Document 2 is too large for the file-size limit.
    Bytes noise(200 * 200);
    for (std::size_t i = 0; i < noise.size(); ++i) noise[i] = std::uint8_t(i * 7919 % 251);
    const std::string two = dir.file("two.kel");
    writeFile(two, kelo2(cat({chunk(1000, u8(8)), palette(0, Bytes(6, 1)), chunk(3004, u32(0)),
                              image(1, 1, 0, {layer("small", 1, u8(1))}), image(200, 200, 0, {layer("big", 1, noise)})})));
    const auto failed = withFileSizeLimit(8192, [&] {
        const BatchRun limited = batch({"--batch", two, "--save-as", out});
        return limited.status == 1 && limited.err.find("ファイルの書き込みに失敗しました。") != std::string::npos;
    });
    ASSERT_TRUE(failed.has_value());
    EXPECT_TRUE(*failed);
    EXPECT_EQ(readFile(out), old);
    EXPECT_EQ(namesIn(dir.path()), (std::vector<std::string>{"out.kel", "three.kel", "two.kel"}));
}

// Saving onto the input itself, stopped halfway by the file-size limit: the
// input is kept byte for byte.
TEST_F(BatchTest, ASaveOntoItsOwnInputThatFailsKeepsTheInput) {
    CKelodrawDoc doc;
    ASSERT_TRUE(doc.initialise(120, 120, Palette{}, 0));
    for (std::size_t i = 0; i < doc.layer(0).plane.size(); ++i) doc.layer(0).plane[i] = std::uint8_t(i * 7919 % 251);
    const std::string in = dir.file("work.kel");
    SilentReporter quiet;
    ASSERT_TRUE(writeNativeFile(doc, in, false, quiet));
    const Bytes before = readFile(in);
    ASSERT_GT(before.size(), 8192u);
    const auto failed = withFileSizeLimit(8192, [&] { return batch({"--batch", in, "--save-as", in}).status == 1; });
    ASSERT_TRUE(failed.has_value());
    EXPECT_TRUE(*failed);
    EXPECT_EQ(readFile(in), before);
    EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{"work.kel"});
}

// Bad input seen by mutation: an image no reader may open is never saved
// (a 4001 x 1 ".kel" once became a GIF that cannot be read back), and a
// KELO2 file of 100,000 tiny images gives the 128 that can be opened.
TEST_F(BatchTest, InputsBeyondTheEditorsLimitsAreCutOrRefused) {
    CKelodrawDoc wide;
    ASSERT_TRUE(wide.initialise(4001, 1, Palette{}, 0));
    const std::string in = dir.file("wide.kel");
    SilentReporter quiet;
    ASSERT_TRUE(writeNativeFile(wide, in, false, quiet));
    const BatchRun refused = batch({"--batch", in, "--save-as", dir.file("wide.gif")});
    EXPECT_EQ(refused.status, 1);
    EXPECT_NE(refused.err.find("画像サイズが正しくありません（4001 x 1）。"), std::string::npos) << refused.err;
    EXPECT_FALSE(std::filesystem::exists(dir.file("wide.gif")));

    Bytes many = cat({chunk(1000, u8(8)), palette(0, Bytes(6, 1)), chunk(3004, u32(0))});
    const Bytes tiny = image(1, 1, 0, {layer("l", 1, u8(5))});
    for (int i = 0; i < 100000; ++i) append(many, tiny);
    const std::string manyPath = dir.file("many.kel");
    writeFile(manyPath, kelo2(many));
    const BatchRun info = batch({"--info", manyPath});
    EXPECT_EQ(info.status, 0);
    EXPECT_NE(info.err.find("同時に 128 以上のウィンドウは作成出来ません"), std::string::npos) << info.err;
    std::size_t objects = 0;
    for (std::size_t at = info.out.find("\"layers\""); at != std::string::npos; at = info.out.find("\"layers\"", at + 1))
        ++objects;
    EXPECT_EQ(objects, 128u);
}

TEST(BatchPaths, NumberedNamesAndCommandDetection) {
    EXPECT_EQ(numberedPath("/a/out.png", 1), "/a/out_001.png");
    EXPECT_EQ(numberedPath("out.tar.gz", 12), "out.tar_012.gz");
    EXPECT_EQ(numberedPath("/a.d/out", 2), "/a.d/out_002");
    EXPECT_EQ(numberedPath("/a/.hidden", 3), "/a/.hidden_003");
    std::string p = "kelo", b = "--info", f = "x";
    char* with[] = {p.data(), f.data(), b.data()};
    char* without[] = {p.data(), f.data()};
    EXPECT_TRUE(isBatchCommand(3, with));
    EXPECT_FALSE(isBatchCommand(2, without));
}

} // namespace
} // namespace kelo
