// Reader plug-ins through the host process: which shared objects become
// plug-ins, the choice of plug-in and data offset, the pictures they return,
// and plug-ins that crash, hang or answer nonsense — each gives its message,
// no document, and this process goes on.
#include "FileTestSupport.h"
#include "kelo/base/Reporter.h"
#include "kelo/document/FileDispatch.h"
#include "kelo/document/formats/plugins/PluginProtocol.h"
#include "kelo/document/formats/plugins/ReaderPlugins.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

using kelo::IndexedImage;
using kelo::ReaderPlugins;
using kelo::RecordingReporter;
using namespace kelo::testing;
namespace fs = std::filesystem;

namespace {

// A plug-in folder holding the named test plug-ins (and the PCX plug-in).
struct PluginFolder {
    TempDir dir;
    explicit PluginFolder(std::initializer_list<const char*> faulty, bool pcx = true) {
        for (const char* name : faulty)
            fs::create_symlink(std::string(KELO_TEST_PLUGINS) + "/" + name + ".so", dir.file(std::string(name) + ".so"));
        if (pcx) fs::create_symlink(KELO_PCX_PLUGIN, dir.file("pcx.so"));
        writeFile(dir.file("notes.txt"), Bytes{'x'});  // not a shared object: not looked at
    }
};

kelo::PluginRunner quickRunner() {
    kelo::PluginRunner runner;
    runner.hostPath = KELO_SPI_HOST;
    runner.timeoutMs = 1500;
    runner.quickTimeoutMs = 1000;
    return runner;
}

// A 256-colour PCX file of width × height with pixel (x, y) = (x + 3y) % 256.
Bytes pcxFile(int width, int height) {
    Bytes b(128, 0);
    b[0] = 10;
    b[1] = 5;
    b[2] = 1;
    b[3] = 8;
    b[8] = std::uint8_t(width - 1);
    b[10] = std::uint8_t(height - 1);
    b[65] = 1;
    const int line = (width + 1) / 2 * 2;
    b[66] = std::uint8_t(line);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < line; ++x) {
            const std::uint8_t v = std::uint8_t((x + 3 * y) % 256);
            if (v >= 0xC0) b.push_back(0xC1);  // a run of one
            b.push_back(v);
        }
    b.push_back(12);
    for (int i = 0; i < 256; ++i) b.insert(b.end(), {std::uint8_t(i), std::uint8_t(255 - i), std::uint8_t(i / 3)});
    return b;
}

} // namespace

TEST(ReaderPlugins, LoadsTheSharedObjectsThatAreReaderPlugins) {
    PluginFolder folder({"crash", "garbage", "infohang", "oldinfo"});
    writeFile(folder.dir.file("broken.so"), Bytes{'E', 'L', 'F'});  // no shared object at all
    ReaderPlugins plugins(quickRunner());
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(plugins.load(folder.dir.path()), 3);
    // The one whose information hangs costs one time limit, no more.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(4));
    ASSERT_EQ(plugins.plugins().size(), 3u);
    EXPECT_EQ(plugins.plugins()[0].name, "faulty crash");  // name order
    EXPECT_EQ(plugins.plugins()[2].name, "PCX reader for kelo 1.0");
    const std::vector<kelo::FileTypeFilter> types = plugins.fileTypes();
    ASSERT_EQ(types.size(), 3u);
    EXPECT_EQ(types[2], (kelo::FileTypeFilter{"PCX形式 (256色)", "*.pcx"}));
    EXPECT_EQ(types[0], (kelo::FileTypeFilter{"crash test files", "*.crash"}));
    // Loading again replaces what was loaded; a missing folder loads nothing.
    EXPECT_EQ(plugins.load(folder.dir.file("none")), 0);
    EXPECT_TRUE(plugins.fileTypes().empty());

    EXPECT_EQ(kelo::readerPluginFolder("", "/opt/kelo"), "/opt/kelo");
    EXPECT_EQ(kelo::readerPluginFolder("/usr/lib/spi", "/opt/kelo"), "/usr/lib/spi");
    EXPECT_EQ(kelo::readerPluginFolder("spi", "/opt/kelo"), "/opt/kelo/spi");
}

TEST(ReaderPlugins, ReadsThroughTheFirstPluginThatTakesTheFileFromByte0Or128) {
    PluginFolder folder({"garbage"});
    ReaderPlugins plugins(quickRunner());
    ASSERT_EQ(plugins.load(folder.dir.path()), 2);
    kelo::useReaderPlugins(&plugins);
    TempDir files;
    const Bytes pcx = pcxFile(5, 3);
    Bytes prefixed(128, 0xEE);  // a 128-byte header before the data
    append(prefixed, pcx);
    for (const auto& [name, bytes] : {std::pair{"a.pcx", pcx}, std::pair{"b.dat", prefixed}}) {
        writeFile(files.file(name), bytes);
        kelo::OpenResult result;
        RecordingReporter rep;
        ASSERT_TRUE(kelo::openByExtension(files.file(name), result, {}, rep)) << name << ": " << rep.lastMessage();
        const kelo::CKelodrawDoc& doc = *result.documents.at(0);
        EXPECT_EQ(doc.width, 5);
        EXPECT_EQ(doc.height, 3);
        EXPECT_EQ(doc.layer(0).plane, (Bytes{0, 1, 2, 3, 4, 3, 4, 5, 6, 7, 6, 7, 8, 9, 10})) << name;
        EXPECT_EQ(doc.palette[200], kelo::rgb(200, 55, 66));
        EXPECT_FALSE(doc.sixteenColour);
        EXPECT_TRUE(doc.contentValid);
    }
    writeFile(files.file("c.xyz"), Bytes{1, 2, 3});
    kelo::OpenResult result;
    RecordingReporter rep;
    EXPECT_FALSE(kelo::openByExtension(files.file("c.xyz"), result, {}, rep));
    EXPECT_EQ(rep.lastMessage(), "このファイルタイプには対応していません。");
    EXPECT_FALSE(kelo::openByExtension(files.file("missing.xyz"), result, {}, rep));
    EXPECT_EQ(rep.lastMessage(), "ファイルを開けませんでした。");
    kelo::useReaderPlugins(nullptr);
}

TEST(ReaderPlugins, FaultyPluginsGiveTheirMessageAndNothingElse) {
    PluginFolder folder({"crash", "garbage", "hang"}, false);
    ReaderPlugins plugins(quickRunner());
    ASSERT_EQ(plugins.load(folder.dir.path()), 3);
    TempDir files;
    struct Case {
        const char* name;
        char first;
        std::string message;
    };
    const std::string broken = kelo::kPluginBroken;
    const Case cases[] = {
        {"a.crash", 'x', broken},
        {"a.hang", 'x', broken},
        {"a.boom", 'x', broken},  // the check itself crashes
        {"n.garbage", 'n', "画像の読み込みに失敗しました。"},
        {"e.garbage", 'e', "画像読み込みに失敗しました：Spi error 5"},
        {"d.garbage", 'd', "24ビットの画像には対応していません。"},
        {"w.garbage", 'w', "画像サイズが大き過ぎます。"},
        {"z.garbage", 'z', broken},
        {"p.garbage", 'p', broken},  // the plug-in wrote over the reply
    };
    for (const Case& c : cases) {
        writeFile(files.file(c.name), Bytes{std::uint8_t(c.first), 0, 0, 0});
        IndexedImage image;
        RecordingReporter rep;
        const auto start = std::chrono::steady_clock::now();
        EXPECT_FALSE(plugins.read(files.file(c.name), image, rep)) << c.name;
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3)) << c.name;
        ASSERT_EQ(rep.messages.size(), 1u) << c.name;
        EXPECT_EQ(rep.messages[0].text, c.message) << c.name;
        EXPECT_EQ(rep.messages[0].caption, files.file(c.name)) << c.name;
        EXPECT_TRUE(image.pixels.empty()) << c.name;
    }
    // A well-formed answer of the same plug-in still reads.
    writeFile(files.file("ok.garbage"), Bytes{'o'});
    IndexedImage image;
    RecordingReporter rep;
    ASSERT_TRUE(plugins.read(files.file("ok.garbage"), image, rep)) << rep.lastMessage();
    EXPECT_EQ(image.width, 2);
    EXPECT_EQ(image.colourCount, 2);
}

TEST(ReaderPlugins, WaitingCanBeCancelledAndAMissingHostIsAFault) {
    PluginFolder folder({"hang"}, false);
    kelo::PluginRunner runner = quickRunner();
    int asked = 0;
    runner.keepWaiting = [&](int elapsed) { return ++asked < 3 && elapsed < 1000; };
    ReaderPlugins plugins(runner);
    ASSERT_EQ(plugins.load(folder.dir.path()), 1);
    TempDir files;
    writeFile(files.file("a.hang"), Bytes{1});
    IndexedImage image;
    RecordingReporter rep;
    EXPECT_FALSE(plugins.read(files.file("a.hang"), image, rep));
    EXPECT_TRUE(rep.messages.empty());  // cancelled by the user: nothing to say

    plugins.runner().hostPath = files.file("no-such-host");
    plugins.runner().keepWaiting = nullptr;
    EXPECT_FALSE(plugins.read(files.file("a.hang"), image, rep));
    EXPECT_EQ(rep.lastMessage(), kelo::kPluginBroken);
}

TEST(ReaderPlugins, PictureBlocksAreCheckedBeforeUse) {
    auto header = [](std::int32_t width, std::int32_t height, int bits, std::uint32_t used) {
        Bytes b;
        put32(b, 40);
        put32(b, std::uint32_t(width));
        put32(b, std::uint32_t(height));
        put16(b, 1);
        put16(b, std::uint32_t(bits));
        b.resize(32, 0);
        put32(b, used);
        put32(b, 0);
        return b;
    };
    auto blocks = [](Bytes info, std::size_t tableEntries, std::size_t bits) {
        info.resize(info.size() + 4 * tableEntries, 0x11);
        return std::pair{std::string(info.begin(), info.end()), std::string(bits, '\x01')};
    };
    struct Case {
        const char* what;
        std::pair<std::string, std::string> blocks;
        bool ok;
    };
    const Case cases[] = {
        {"4 bits, top-down", blocks(header(3, -2, 4, 0), 16, 8), true},
        {"1 bit", blocks(header(33, 1, 1, 0), 2, 8), true},
        {"table shorter than said", blocks(header(3, 2, 8, 0), 16, 8), false},
        {"rows short", blocks(header(3, 2, 8, 0), 256, 7), false},
        {"rows long", blocks(header(3, 2, 8, 0), 256, 9), false},
        {"header cut", std::pair{std::string(20, '\0'), std::string()}, false},
    };
    for (const Case& c : cases) {
        IndexedImage image;
        RecordingReporter rep;
        EXPECT_EQ(kelo::pictureFromBlocks(c.blocks.first, c.blocks.second, image, "p", rep), c.ok) << c.what;
        if (!c.ok) {
            EXPECT_EQ(rep.lastMessage(), kelo::kPluginBroken) << c.what;
        }
    }
}
