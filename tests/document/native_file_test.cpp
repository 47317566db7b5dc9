// The native ".kel" file: round trip, the bytes written, backups and every refusal.
#include "kelo/document/FileDispatch.h"
#include "kelo/document/KeloCompList.h"
#include "kelo/document/NativeFile.h"
#include "kelo/base/Reporter.h"

#include "base/FileFaults.h"
#include "document/FileTestSupport.h"

#include <cstring>
#include <sys/stat.h>

namespace kelo {
namespace {

using namespace kelo::testing;
namespace msg = native_messages;

class NativeFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        setAllocationReporter(&reporter);
        registerNativeFormat();
    }
    void TearDown() override {
        setAllocationLimit(0);
        setAllocationReporter(nullptr);
    }

    // A 37 × 23 document with three layers: Japanese, over-long and raw names,
    // one hidden layer, mixed pixel content.
    std::unique_ptr<CKelodrawDoc> sample() {
        auto doc = std::make_unique<CKelodrawDoc>();
        doc->width = 37;
        doc->height = 23;
        doc->transparentIndex = 7;
        for (int i = 0; i < 256; ++i) doc->palette[i] = rgb(std::uint8_t(i), std::uint8_t(255 - i), std::uint8_t(i * 7));
        for (int l = 0; l < 3; ++l) {
            auto layer = doc->CreateLayer();
            for (std::size_t p = 0; p < layer->plane.size(); ++p)
                layer->plane[p] = std::uint8_t(p % 37 < 20 ? l * 3 : (p * 31 + l) % 5);
            doc->layers[l] = std::move(layer);
        }
        doc->layerCount = 3;
        doc->layer(0).setNameText("背景レイヤ～①");
        std::string longName;
        for (int i = 0; i < 45; ++i) longName += "長";
        doc->layer(1).setNameText(longName);  // 90 bytes in CP932: cut to 78
        doc->layer(1).visible = 0;
        // Bytes after the terminator belong to the name block and are kept.
        std::memcpy(doc->layer(2).name.data(), "raw\0tail", 8);
        return doc;
    }

    std::unique_ptr<CKelodrawDoc> openOne(const std::string& path) {
        OpenResult result;
        if (!openByExtension(path, result, OpenOptions{}, reporter) || result.documents.size() != 1) return nullptr;
        return std::move(result.documents.front());
    }

    // Opening must fail with exactly this message and give no document.
    void expectRefused(const std::string& path, const std::string& text, const std::string& what) {
        reporter.messages.clear();
        OpenResult result;
        EXPECT_FALSE(openByExtension(path, result, OpenOptions{}, reporter)) << what;
        EXPECT_TRUE(result.documents.empty()) << what;
        ASSERT_EQ(reporter.messages.size(), 1u) << what;
        EXPECT_EQ(reporter.messages[0].text, text) << what;
    }

    RecordingReporter reporter;
    TempDir dir;
};

TEST_F(NativeFileTest, RoundTripKeepsEverything) {
    auto doc = sample();
    doc->modified = true;
    const std::string path = dir.file("pic.kel");
    ASSERT_TRUE(saveByExtension(*doc, path, SaveOptions{}, reporter));
    EXPECT_EQ(doc->path, path);
    EXPECT_FALSE(doc->modified);
    ASSERT_FALSE(reporter.statuses.empty());
    EXPECT_EQ(reporter.statuses.back(), "保存しました - " + path);

    auto back = openOne(path);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->width, 37);
    EXPECT_EQ(back->height, 23);
    EXPECT_EQ(back->transparentIndex, 7);
    EXPECT_EQ(back->palette, doc->palette);
    ASSERT_EQ(back->layerCount, 3);
    EXPECT_EQ(back->nextLayerNumber, 3);
    EXPECT_EQ(back->editLayer, 0);
    EXPECT_EQ(back->path, path);
    for (int l = 0; l < 3; ++l) {
        EXPECT_EQ(back->layer(l).name, doc->layer(l).name) << l;
        EXPECT_EQ(back->layer(l).visible, doc->layer(l).visible) << l;
        EXPECT_EQ(back->layer(l).plane, doc->layer(l).plane) << l;
    }
    EXPECT_EQ(back->layer(0).nameText(), "背景レイヤ～①");
    EXPECT_EQ(back->layer(1).nameBytes().size(), 78u);
    EXPECT_TRUE(reporter.messages.empty());
}

TEST_F(NativeFileTest, SidesOf4000AreTheLargestRead) {
    CKelodrawDoc doc;
    ASSERT_TRUE(doc.initialise(4000, 3, Palette{}, 5));
    doc.layer(0).plane[4000 * 3 - 1] = 6;
    const std::string path = dir.file("wide.kel");
    ASSERT_TRUE(writeNativeFile(doc, path, false, reporter));
    auto back = openOne(path);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->width, 4000);
    EXPECT_EQ(back->layer(0).plane, doc.layer(0).plane);
}

TEST_F(NativeFileTest, HeaderBytesAreAsDocumented) {
    auto doc = sample();
    const std::string path = dir.file("h.kel");
    ASSERT_TRUE(writeNativeFile(*doc, path, false, reporter));
    const Bytes file = readFile(path);
    ASSERT_GT(file.size(), 789u + 81u);
    const Bytes head(file.begin(), file.begin() + 21);
    const Bytes expected = {'K', 'E', 'L', 'O', 0, 0, 0, 0, 0, 0, 37, 0, 0, 0, 23, 0, 0, 0, 3, 0, 7};
    EXPECT_EQ(head, expected);
    EXPECT_EQ(file[21 + 3 * 2], 2);         // red of entry 2
    EXPECT_EQ(file[21 + 3 * 2 + 1], 253);   // green
    EXPECT_EQ(file[21 + 3 * 2 + 2], 14);    // blue
    EXPECT_EQ(std::memcmp(&file[789], "\x94\x77\x8c\x69", 4), 0);  // 背景 in CP932
    EXPECT_EQ(file[789 + 80], 1);                                  // visible
}

TEST_F(NativeFileTest, BackupReportsInTheStatusBarOnly) {
    auto doc = sample();
    doc->path = "/somewhere/original.kel";
    doc->modified = true;
    const std::string path = dir.file("backup.kel");
    ASSERT_TRUE(writeNativeFile(*doc, path, true, reporter));
    EXPECT_EQ(reporter.statuses.back(), "自動バックアップ - " + path);
    EXPECT_EQ(doc->path, "/somewhere/original.kel");
    EXPECT_TRUE(doc->modified);

    const std::string bad = dir.file("missing/x.kel");
    EXPECT_FALSE(writeNativeFile(*doc, bad, true, reporter));
    EXPECT_EQ(reporter.lastMessage(), msg::kCreateFailed);
    EXPECT_EQ(reporter.messages.back().caption, bad);
    EXPECT_FALSE(writeNativeFile(*doc, bad, false, reporter));
    EXPECT_EQ(reporter.lastMessage(), msg::kOpenFailed);
    EXPECT_EQ(doc->path, "/somewhere/original.kel");
}

// A save that fails halfway (the file-size limit stops it) onto the very file
// the document was read from, as a normal save and as a backup: the file stays
// byte for byte, no temporary file is left, the document keeps its state.
TEST_F(NativeFileTest, ASaveThatFailsHalfwayKeepsTheFileItReplaces) {
    const std::string path = dir.file("pic.kel");
    ASSERT_TRUE(writeNativeFile(*sample(), path, false, reporter));
    const Bytes before = readFile(path);
    constexpr std::uint64_t kLimit = 1500;  // about half the file
    ASSERT_GT(before.size(), kLimit);
    auto doc = openOne(path);
    ASSERT_TRUE(doc);
    doc->modified = true;
    for (const bool backup : {false, true}) {
        const auto failedAsTold = withFileSizeLimit(kLimit, [&] {
            const bool saved = writeNativeFile(*doc, path, backup, reporter);
            return !saved && reporter.lastMessage() == msg::kWriteFailed && reporter.messages.back().caption == path &&
                   doc->modified && doc->path == path;
        });
        ASSERT_TRUE(failedAsTold.has_value()) << backup;
        EXPECT_TRUE(*failedAsTold) << backup;
        EXPECT_EQ(readFile(path), before) << backup;
        EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{"pic.kel"}) << backup;
    }
    // Where no file can be made (the tests run as root, so a folder without
    // write permission would not stop them): a file in place of the folder.
    const std::string blocked = dir.file("pic.kel/inner.kel");
    EXPECT_FALSE(writeNativeFile(*doc, blocked, false, reporter));
    EXPECT_EQ(reporter.lastMessage(), msg::kOpenFailed);
    EXPECT_FALSE(writeNativeFile(*doc, blocked, true, reporter));
    EXPECT_EQ(reporter.lastMessage(), msg::kCreateFailed);
    EXPECT_EQ(readFile(path), before);
    EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{"pic.kel"});
}

// A native file made by hand: header, then per layer the name block, the
// visible flag and a given plane encoding.
Bytes nativeFile(std::int32_t w, std::int32_t h, int layers, const std::vector<Bytes>& planes) {
    Bytes b = {'K', 'E', 'L', 'O', 0, 9, 9, 9, 9, 9};  // the bytes after the NUL are not examined
    put32(b, std::uint32_t(w));
    put32(b, std::uint32_t(h));
    put16(b, std::uint32_t(layers));
    b.push_back(0);
    b.resize(b.size() + 768, 0x40);
    for (const Bytes& plane : planes) {
        Bytes name(80, 0);
        std::memcpy(name.data(), "layer", 5);
        append(b, name);
        b.push_back(1);
        append(b, plane);
    }
    return b;
}

Bytes encoded(const Plane& plane) {
    CKeloCompList list;
    list.compress(plane.data(), plane.size());
    Bytes b;
    list.appendFileForm(b);
    return b;
}

TEST_F(NativeFileTest, DamagedHeadersAreRefused) {
    const Bytes good = encoded(Plane(12, 3));
    struct Case {
        const char* what;
        Bytes file;
        std::string text;
    };
    const std::vector<Case> cases = {
        {"no layers", nativeFile(4, 3, 0, {}), "レイヤ数が正しくありません（0）。\n読み込みを中止しました。"},
        {"129 layers", nativeFile(4, 3, 129, {good}), "レイヤ数が正しくありません（129）。\n読み込みを中止しました。"},
        {"65535 layers", nativeFile(4, 3, 65535, {good}), "レイヤ数が正しくありません（65535）。\n読み込みを中止しました。"},
        {"zero width", nativeFile(0, 3, 1, {good}), "画像サイズが正しくありません（0 x 3）。\n読み込みを中止しました。"},
        {"negative height", nativeFile(4, -3, 1, {good}), "画像サイズが正しくありません（4 x -3）。\n読み込みを中止しました。"},
        // Larger than any image of the editor: refused before a plane is made
        // (a 60000 x 60000 file of 878 bytes took seconds and gigabytes).
        {"4001 wide", nativeFile(4001, 1, 1, {good}), "画像サイズが正しくありません（4001 x 1）。\n読み込みを中止しました。"},
        {"4001 high", nativeFile(1, 4001, 1, {good}), "画像サイズが正しくありません（1 x 4001）。\n読み込みを中止しました。"},
        {"60000 x 60000", nativeFile(60000, 60000, 1, {good}),
         "画像サイズが正しくありません（60000 x 60000）。\n読み込みを中止しました。"},
        {"largest signed size", nativeFile(0x7FFFFFFF, 0x7FFFFFFF, 1, {good}),
         "画像サイズが正しくありません（2147483647 x 2147483647）。\n読み込みを中止しました。"},
        {"fewer layers than counted", nativeFile(4, 3, 2, {good}), msg::kTruncated},
        {"huge run count", nativeFile(4, 3, 1, {Bytes{0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0}}), msg::kTruncated},
        {"literal count beyond the file", nativeFile(4, 3, 1, {Bytes{0, 0, 0, 0, 13, 0, 0, 0, 1, 2}}), msg::kTruncated},
    };
    for (const auto& c : cases) {
        const std::string path = dir.file("bad.kel");
        writeFile(path, c.file);
        expectRefused(path, c.text, c.what);
        EXPECT_EQ(reporter.messages[0].caption, path) << c.what;
    }
}

// Planes whose runs and literals do not make exactly width × height bytes are
// read as stored: never past the plane, zeros where nothing reaches.
TEST_F(NativeFileTest, PlanesThatDoNotAddUpAreReadWithinThePlane) {
    auto form = [](std::vector<KeloRun> runs, const Bytes& literals) {
        Bytes b;
        put32(b, std::uint32_t(runs.size()));
        for (const KeloRun& r : runs) {
            put32(b, r.position);
            put32(b, r.length);
            b.push_back(r.value);
        }
        put32(b, std::uint32_t(literals.size()));
        append(b, literals);
        return b;
    };
    struct Case {
        const char* what;
        Bytes plane;
        Plane expected;  // 4 × 3
    };
    const std::vector<Case> cases = {
        {"nothing stored", form({}, {}), Plane(12, 0)},
        {"run of 11 for 12 bytes", form({{0, 11, 5}}, {}), {5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 0}},
        {"20 literals for 12 bytes", form({}, Bytes(20, 1)), Plane(12, 1)},
        {"run far longer than the plane", form({{1, 0xFFFFFFF0u, 6}}, {2, 3}), {2, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6}},
        {"runs out of order", form({{1, 3, 4}, {0, 5, 9}}, {1, 2}), {1, 4, 4, 4, 2, 0, 0, 0, 0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        const std::string path = dir.file("odd.kel");
        // The odd plane is the second layer; the third must still be read after it.
        writeFile(path, nativeFile(4, 3, 3, {encoded(Plane(12, 7)), c.plane, encoded(Plane(12, 8))}));
        reporter.messages.clear();
        auto doc = openOne(path);
        ASSERT_TRUE(doc) << c.what << ": " << reporter.lastMessage();
        EXPECT_TRUE(reporter.messages.empty()) << c.what;
        EXPECT_EQ(doc->layer(0).plane, Plane(12, 7)) << c.what;
        EXPECT_EQ(doc->layer(1).plane, c.expected) << c.what;
        EXPECT_EQ(doc->layer(2).plane, Plane(12, 8)) << c.what;
    }
}

TEST_F(NativeFileTest, FilesCutAnywhereAreRefused) {
    auto doc = sample();
    const std::string whole = dir.file("whole.kel");
    ASSERT_TRUE(writeNativeFile(*doc, whole, false, reporter));
    const Bytes file = readFile(whole);
    const std::string path = dir.file("cut.kel");
    for (std::size_t cut = 0; cut < file.size(); cut += (cut < 900 ? 1 : 7)) {
        writeFile(path, Bytes(file.begin(), file.begin() + std::ptrdiff_t(cut)));
        // Fewer than five bytes cannot hold the magic: the file is tried as KELO2.
        expectRefused(path, cut < 5 ? "このファイルはKELO2形式ではありません。" : msg::kTruncated,
                      "cut at " + std::to_string(cut));
    }
}

TEST_F(NativeFileTest, UnopenableFilesAndAllocationFailures) {
    expectRefused(dir.file("none.kel"), msg::kOpenFailed, "missing file");
    std::filesystem::create_directory(dir.file("folder.kel"));
    expectRefused(dir.file("folder.kel"), msg::kOpenFailed, "folder");

    // A device or a pipe under a ".kel" name is no file to read: refused at
    // once (from /dev/zero a read would never end, a pipe would wait).
    std::filesystem::create_symlink("/dev/zero", dir.file("zero.kel"));
    expectRefused(dir.file("zero.kel"), msg::kOpenFailed, "device");
    ASSERT_EQ(::mkfifo(dir.file("pipe.kel").c_str(), 0600), 0);
    expectRefused(dir.file("pipe.kel"), msg::kOpenFailed, "pipe");

    auto doc = sample();
    const std::string path = dir.file("big.kel");
    ASSERT_TRUE(writeNativeFile(*doc, path, false, reporter));
    setAllocationLimit(100);  // smaller than one plane
    reporter.messages.clear();
    OpenResult result;
    EXPECT_FALSE(openByExtension(path, result, OpenOptions{}, reporter));
    EXPECT_TRUE(result.documents.empty());
    ASSERT_EQ(reporter.messages.size(), 1u);
    EXPECT_EQ(reporter.messages[0].caption, "out of memory");
    EXPECT_NE(reporter.lastMessage().find("CreateLayer()"), std::string::npos);
}

} // namespace
} // namespace kelo
