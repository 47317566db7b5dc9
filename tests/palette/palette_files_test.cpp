// Palette files and exports: the .pal file, the text and HTML exports byte
// for byte, the text import's parsing rules, the palette clipboard record and
// its paste, and the registered palettes.
#include "PaletteTestHost.h"

#include "../document/FileTestSupport.h"
#include "../shell/MemoryStore.h"
#include "kelo/base/PrivateClipboard.h"
#include "kelo/base/TextCodec.h"
#include "kelo/palette/PaletteClipboard.h"
#include "kelo/palette/PaletteFile.h"
#include "kelo/palette/PaletteFileCommands.h"
#include "kelo/palette/PaletteText.h"
#include "kelo/palette/RegisteredPalettes.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

using namespace kelo;
using kelo::test::MemoryStore;
using kelo::test::PaletteFixture;
using kelo::testing::Bytes;
using kelo::testing::TempDir;
using kelo::testing::readFile;
using kelo::testing::writeFile;

namespace {

Palette distinct() {
    Palette p{};
    for (int i = 0; i < 256; ++i) p[i] = rgb(std::uint8_t(i), std::uint8_t(255 - i), std::uint8_t(i * 7));
    return p;
}

void writeText(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

std::string readText(const std::string& path) {
    const Bytes b = readFile(path);
    return std::string(b.begin(), b.end());
}

std::string lastKindName(PaletteFixture& f) { return std::to_string(f.history->entry(f.history->count() - 1).kind); }

TEST(PaletteFile, SavedFileIsTheHeaderAndTheEntriesAndOpensToTheSamePalette) {
    TempDir dir;
    const Palette p = distinct();
    RecordingReporter r;
    ASSERT_TRUE(savePaletteFile(dir.file("a.pal"), p, r));
    const Bytes bytes = readFile(dir.file("a.pal"));
    ASSERT_EQ(bytes.size(), 778u);
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 10), std::string("KELO PAL\0\0", 10));
    EXPECT_EQ(bytes[10 + 3 * 5], 5);
    EXPECT_EQ(bytes[10 + 3 * 5 + 1], 250);
    EXPECT_EQ(bytes[10 + 3 * 5 + 2], 35);

    PaletteFixture f;
    f.doc().paletteState.selected.set(3, 4);
    ASSERT_TRUE(openPaletteFile(*f.ops, dir.file("a.pal"), f.host.messages));
    for (int i = 0; i < 256; ++i) {
        EXPECT_EQ(f.palette()[i].red, p[i].red);
        EXPECT_EQ(f.palette()[i].green, p[i].green);
        EXPECT_EQ(f.palette()[i].blue, p[i].blue);
    }
    EXPECT_FALSE(f.doc().paletteState.selected.exists);
    EXPECT_EQ(lastKindName(f), "23");
    ASSERT_TRUE(f.history->undo());
    Palette kelo;
    builtinPalette(kPaletteKelo256, kelo);
    EXPECT_EQ(f.palette(), kelo);
}

TEST(PaletteFile, HeaderChecksAndShortFiles) {
    TempDir dir;
    Bytes good(778, 0);
    std::copy_n("KELO PAL", 8, good.begin());
    for (std::size_t i = 10; i < good.size(); ++i) good[i] = 0x11;
    Bytes byte8 = good;
    byte8[8] = 1;
    Bytes byte9 = good;
    byte9[9] = 'x';  // not looked at
    Bytes name = good;
    name[7] = 'l';
    Bytes shortFile(good.begin(), good.begin() + 10 + 3 * 2 + 2);  // two entries and a part
    const struct {
        const char* name;
        Bytes bytes;
        PaletteFileRead result;
        int entriesRead;
    } cases[] = {
        {"whole", good, PaletteFileRead::Read, 256},
        {"byte 9 set", byte9, PaletteFileRead::Read, 256},
        {"byte 8 set", byte8, PaletteFileRead::Broken, 0},
        {"another name", name, PaletteFileRead::Broken, 0},
        {"header cut", Bytes(good.begin(), good.begin() + 9), PaletteFileRead::Broken, 0},
        {"two entries", shortFile, PaletteFileRead::Read, 2},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        writeFile(dir.file("x.pal"), k.bytes);
        Palette p = distinct();
        EXPECT_EQ(readPaletteFile(dir.file("x.pal"), p), k.result);
        for (int i = 0; i < 256; ++i) EXPECT_EQ(p[i] == rgb(0x11, 0x11, 0x11), i < k.entriesRead) << i;
    }
    Palette p{};
    EXPECT_EQ(readPaletteFile(dir.file("none.pal"), p), PaletteFileRead::NotOpened);
    EXPECT_EQ(readPaletteFile(dir.path(), p), PaletteFileRead::NotOpened);

    PaletteFixture f;
    const Palette before = f.palette();
    writeFile(dir.file("x.pal"), byte8);
    EXPECT_FALSE(openPaletteFile(*f.ops, dir.file("x.pal"), f.host.messages));
    EXPECT_EQ(f.host.messages.lastMessage(), "ファイルが壊れています。");
    EXPECT_FALSE(openPaletteFile(*f.ops, dir.file("none.pal"), f.host.messages));
    EXPECT_EQ(f.host.messages.lastMessage(), "ファイルを開けませんでした。");
    EXPECT_EQ(f.palette(), before);
    EXPECT_EQ(f.history->count(), 0u);
}

TEST(PaletteText, RgbExport) {
    Palette p{};
    p[0] = rgb(255, 0, 7);
    p[1] = rgb(12, 100, 3);
    const std::string text = cp932ToUtf8(paletteRgbText(p));
    std::istringstream in(text);
    std::string line;
    std::getline(in, line);  // the program's line
    EXPECT_FALSE(line.empty());
    std::getline(in, line);
    EXPECT_EQ(line, "R,G,B 順に0番の色から出力します");
    std::getline(in, line);
    EXPECT_EQ(line, "");
    const std::string rest = text.substr(text.find("\n\n") + 2);
    EXPECT_EQ(rest.substr(0, 30), "255, 0  , 7  ,\n12 , 100, 3  ,\n");
    EXPECT_EQ(rest.size(), 15u * 256);
    EXPECT_EQ(rest.substr(15 * 255), "0  , 0  , 0  ,\n");
    EXPECT_EQ(paletteRgbText(p).find('\r'), std::string::npos);
}

TEST(PaletteText, RgbQuadExport) {
    Palette p{};
    p[0] = rgb(255, 0, 7);  // written blue, green, red
    const std::string text = cp932ToUtf8(paletteRgbQuadText(p));
    const std::string body = text.substr(text.find('\n') + 1);
    const std::string head = "RGBQUAD形式で保存します。\nプログラムでそのまま使用出来るかもしれません。\n\n"
                             "RGBQUAD arqPalette[256] = {\n\t7  , 0  , 255, 0  ,\n\t0  , 0  , 0  , 0  ,\n";
    EXPECT_EQ(body.substr(0, head.size()), head);
    const std::string tail = "\t0  , 0  , 0  , 0  ,\n};\n";
    EXPECT_EQ(body.substr(body.size() - tail.size()), tail);
    EXPECT_EQ(std::count(body.begin(), body.end(), '\t'), 256);
}

TEST(PaletteText, HtmlExportByteForByte) {
    Palette p{};
    p[0] = rgb(0xAB, 0x0C, 0xFF);
    p[1] = rgb(1, 2, 3);
    const std::string html = paletteHtml(p);
    // The Japanese texts are CP932: "番号" is 94 D4 8D 86, the ideographic space 81 40.
    EXPECT_NE(html.find("<th width=40>\x94\xd4\x8d\x86</th>"), std::string::npos);
    EXPECT_NE(html.find("<td bgcolor=#ab0000 width=30>\x81\x40</td>"), std::string::npos);
    const std::string head =
        "<html>\n<head>\n\t<title>KELO パレット出力</title>\n</head>\n<body>\n<table border=3>\n\n"
        "<tr>\n\t<th width=40>番号</th>\n\t<th width=150 colspan=3>赤ステータス</th>\n"
        "\t<th width=150 colspan=3>緑ステータス</th>\n\t<th width=150 colspan=3>青ステータス</th>\n"
        "\t<th width=150 colspan=2>表示色</th>\n</tr>\n\n";
    const std::string row0 =
        "<tr>\n\t<td align=center>0</td>\n"
        "\t<td bgcolor=#ab0000 width=30>　</td><td align=center>171</TD><TD align=center>ab</TD>\n"
        "\t<td bgcolor=#000c00 width=30>　</td><td align=center>12</TD><TD align=center>c</TD>\n"
        "\t<td bgcolor=#0000ff width=30>　</td><td align=center>255</TD><TD align=center>ff</TD>\n"
        "\t<td bgcolor=ab0cff width=65>　</td><td align=center>#ab0cff</TD>\n</tr>\n\n";
    const std::string row1 =
        "<tr>\n\t<td align=center>1</td>\n"
        "\t<td bgcolor=#010000 width=30>　</td><td align=center>1</TD><TD align=center>1</TD>\n"
        "\t<td bgcolor=#000200 width=30>　</td><td align=center>2</TD><TD align=center>2</TD>\n"
        "\t<td bgcolor=#000003 width=30>　</td><td align=center>3</TD><TD align=center>3</TD>\n"
        "\t<td bgcolor=010203 width=65>　</td><td align=center>#010203</TD>\n</tr>\n\n";
    std::string expected = head + row0 + row1;
    for (int i = 2; i < 256; ++i) {
        const std::string n = std::to_string(i);
        expected += "<tr>\n\t<td align=center>" + n + "</td>\n"
                    "\t<td bgcolor=#000000 width=30>　</td><td align=center>0</TD><TD align=center>0</TD>\n"
                    "\t<td bgcolor=#000000 width=30>　</td><td align=center>0</TD><TD align=center>0</TD>\n"
                    "\t<td bgcolor=#000000 width=30>　</td><td align=center>0</TD><TD align=center>0</TD>\n"
                    "\t<td bgcolor=000000 width=65>　</td><td align=center>#000000</TD>\n</tr>\n\n";
    }
    expected += "</table>\n";
    EXPECT_EQ(cp932ToUtf8(html), expected);
}

Palette imported(const std::string& text) {
    PaletteTextReader reader;
    reader.feed(text);
    return reader.finish();
}

std::string numbers(int count) {
    std::string s;
    for (int i = 1; i <= count; ++i) s += std::to_string(i % 200) + (i % 10 == 0 ? ",\r\n" : ", ");
    return s;
}

TEST(PaletteText, ImportParsingRules) {
    struct Case {
        const char* name;
        std::string text;
        std::vector<std::array<int, 3>> entries;  // the first entries; the rest are black
    };
    const Case cases[] = {
        {"one line", "255,0,0", {{255, 0, 0}}},
        {"one line with its end", "255,0,0\n", {{255, 0, 0}}},
        {"lines", "1,2,3\n4,5,6\r\n7,8,9", {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}}},
        {"lines without commas", "1\n2\n3\n4", {{1, 2, 3}, {4, 0, 0}}},
        {"blanks and tabs", " 1 ,\t2, 3 0 ", {{1, 2, 30}}},
        {"a doubled comma is one", "1,,2,3", {{1, 2, 3}}},
        {"three commas leave an empty piece", "1,,,2,3", {{1, 0, 2}, {3, 0, 0}}},
        {"signs and modulo 256", "-1,+2,256,257,-256,999999999999", {{255, 2, 0}, {1, 0, 255}}},
        {"not a number gives 0", "R,G,B\n10,20,30", {{0, 0, 0}, {10, 20, 30}}},
        {"what follows a number is ignored", "12abc,3.9,0x20", {{12, 3, 0}}},
        {"a lone sign", "-,+,7", {{0, 0, 7}}},
        {"a header line counts", "palette\n\n5,6,7", {{0, 5, 6}, {7, 0, 0}}},
        {"empty", "", {}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        const Palette p = imported(k.text);
        for (int i = 0; i < 256; ++i) {
            const std::array<int, 3> want = i < int(k.entries.size()) ? k.entries[std::size_t(i)] : std::array<int, 3>{};
            EXPECT_EQ((std::array<int, 3>{p[i].red, p[i].green, p[i].blue}), want) << "entry " << i;
        }
    }
}

TEST(PaletteText, ImportOf300And1000Numbers) {
    Palette p = imported(numbers(300));
    EXPECT_EQ(p[0], rgb(1, 2, 3));
    EXPECT_EQ(p[99], rgb(98, 99, 100));
    for (int i = 100; i < 256; ++i) EXPECT_EQ(p[i], PaletteEntry{}) << i;
    p = imported(numbers(1000));
    EXPECT_EQ(p[255], rgb(766 % 200, 767 % 200, 768 % 200));
    // The reader stops once every entry has its pieces.
    PaletteTextReader reader;
    EXPECT_FALSE(reader.feed(numbers(1000)));
}

TEST(PaletteText, ImportReplacesThePaletteAsOneEntry) {
    TempDir dir;
    writeText(dir.file("a.txt"), "255,0,0\n");
    PaletteFixture f;
    f.doc().paletteState.selected.set(10, 3);
    const Palette before = f.palette();
    ASSERT_TRUE(importPaletteText(*f.ops, dir.file("a.txt"), f.host.messages));
    EXPECT_EQ(f.palette()[0], rgb(255, 0, 0));
    for (int i = 1; i < 256; ++i) EXPECT_EQ(f.palette()[i], PaletteEntry{}) << i;
    EXPECT_FALSE(f.doc().paletteState.selected.exists);
    EXPECT_EQ(lastKindName(f), "22");
    ASSERT_TRUE(f.history->undo());
    EXPECT_EQ(f.palette(), before);
    EXPECT_FALSE(importPaletteText(*f.ops, dir.file("none.txt"), f.host.messages));
    EXPECT_EQ(f.host.messages.lastMessage(), "ファイルを開けませんでした。");
}

TEST(PaletteText, ExportsWriteTheirFilesAndRefuseFolders) {
    TempDir dir;
    PaletteFixture f;
    for (auto kind : {PaletteExport::RgbText, PaletteExport::RgbQuadText, PaletteExport::Html})
        ASSERT_TRUE(exportPalette(*f.ops, kind, dir.file("x"), f.host.messages));
    EXPECT_EQ(readText(dir.file("x")), paletteHtml(f.palette()));
    EXPECT_FALSE(exportPalette(*f.ops, PaletteExport::Html, dir.path(), f.host.messages));
    EXPECT_EQ(f.host.messages.lastMessage(), "ファイルを作成出来ませんでした。");
    // What the RGB export writes reads back as the same palette.
    ASSERT_TRUE(exportPalette(*f.ops, PaletteExport::RgbText, dir.file("rgb.txt"), f.host.messages));
    const std::string text = readText(dir.file("rgb.txt"));
    Palette back = imported(text.substr(text.find("\n\n") + 2));
    for (int i = 0; i < 256; ++i) back[i].reserved = f.palette()[i].reserved;
    EXPECT_EQ(back, f.palette());
}

TEST(PaletteClipboardRecord, TheWrappedCopyAndItsPaste) {
    PaletteFixture f;
    const Palette p = distinct();
    f.palette() = p;
    f.doc().paletteState.selected.set(250, 10);
    const std::optional<std::string> block = copyPaletteEntries(*f.ops);
    ASSERT_TRUE(block);
    ASSERT_EQ(block->size(), 3u * 10 + 16);
    EXPECT_EQ(block->substr(0, 10), std::string("KELO PAL\0\0", 10));
    EXPECT_EQ((*block)[10], 10);
    EXPECT_EQ((*block)[11], 1);
    const int order[] = {250, 251, 252, 253, 254, 255, 0, 1, 2, 3, 4};
    for (int i = 0; i <= 10; ++i) {
        EXPECT_EQ(std::uint8_t((*block)[12 + 3 * i]), p[order[i]].red);
        EXPECT_EQ(std::uint8_t((*block)[12 + 3 * i + 1]), p[order[i]].green);
        EXPECT_EQ(std::uint8_t((*block)[12 + 3 * i + 2]), p[order[i]].blue);
    }
    EXPECT_EQ(block->back(), '\0');

    Palette kelo;
    builtinPalette(kPaletteKelo256, kelo);
    f.palette() = kelo;
    f.doc().paletteState.selected.clear();
    ASSERT_TRUE(pastePaletteEntries(*f.ops, *block, 0, f.host.messages));
    for (int i = 0; i <= 10; ++i) EXPECT_EQ(f.palette()[i], p[order[i]]) << i;
    EXPECT_EQ(f.palette()[11], kelo[11]);
    const CPaletteSelected& s = f.doc().paletteState.selected;
    EXPECT_TRUE(s.exists);
    EXPECT_EQ(s.start, 0);
    EXPECT_EQ(s.extent, 10);
    for (int i = 0; i <= 10; ++i) EXPECT_EQ(f.doc().paletteState.background[i], kelo[i]);
    EXPECT_EQ(lastKindName(f), "7");
    ASSERT_TRUE(f.history->undo());
    EXPECT_EQ(f.palette(), kelo);
    EXPECT_FALSE(f.doc().paletteState.selected.exists);
}

TEST(PaletteClipboardRecord, ADescendingCopyPastesDownwardsAndWrapsAtThePointer) {
    PaletteFixture f;
    const Palette p = distinct();
    f.palette() = p;
    f.doc().paletteState.selected.set(2, -3);  // 2, 1, 0, 255
    const std::string block = *copyPaletteEntries(*f.ops);
    EXPECT_EQ(block[10], 3);
    EXPECT_EQ(std::int8_t(block[11]), -1);
    ASSERT_TRUE(pastePaletteEntries(*f.ops, block, 1, f.host.messages));  // at 1, 0, 255, 254
    EXPECT_EQ(f.palette()[1], p[2]);
    EXPECT_EQ(f.palette()[0], p[1]);
    EXPECT_EQ(f.palette()[255], p[0]);
    EXPECT_EQ(f.palette()[254], p[255]);
    EXPECT_EQ(f.doc().paletteState.selected.extent, -3);
}

TEST(PaletteClipboardRecord, IncompleteRecordsAreRefused) {
    const std::string whole = makePaletteRecord(distinct(), PaletteWalk{0, 255, 1});
    EXPECT_EQ(whole.size(), 781u);
    EXPECT_TRUE(readPaletteRecord(whole));
    std::string badStep = whole;
    badStep[11] = 2;
    const struct {
        const char* name;
        std::string block;
        bool enables;
    } cases[] = {
        {"cut in the colours", whole.substr(0, 12 + 3 * 255), true},
        {"header only", whole.substr(0, 12), true},
        {"name only", whole.substr(0, 10), true},
        {"seven bytes", whole.substr(0, 7), false},
        {"a step of 2", badStep, true},
        {"another record", startRecord("KELO AFRM FRM", 20) + std::string(8, '\0'), false},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        EXPECT_FALSE(readPaletteRecord(k.block));
        EXPECT_EQ(isPaletteRecord(k.block), k.enables);
        PaletteFixture f;
        const Palette before = f.palette();
        EXPECT_FALSE(pastePaletteEntries(*f.ops, k.block, 0, f.host.messages));
        EXPECT_EQ(f.host.messages.lastMessage(), "クリップボードにカラーパレットの情報が含まれていません");
        EXPECT_EQ(f.palette(), before);
        EXPECT_EQ(f.history->count(), 0u);
    }
    PaletteFixture f;
    EXPECT_FALSE(pastePaletteEntries(*f.ops, std::nullopt, 0, f.host.messages));
    EXPECT_EQ(f.host.messages.lastMessage(), "クリップボードにカラーパレットの情報が含まれていません");
}

TEST(RegisteredPalettes, StoredListAndTheDialogRules) {
    MemoryStore store;
    EXPECT_TRUE(loadRegisteredPalettes(&store).empty());
    std::vector<RegisteredPalette> list = {{"/a/one.pal", "一つ目"}, {"/b/two.pal", "two"}};
    saveRegisteredPalettes(&store, list);
    EXPECT_EQ(store.ints.at("Dialog\\PaletteRegist/count"), 2);
    EXPECT_EQ(store.strings.at("Dialog\\PaletteRegist/path_001"), "/b/two.pal");
    EXPECT_EQ(store.strings.at("Dialog\\PaletteRegist/title_000"), "一つ目");
    EXPECT_EQ(loadRegisteredPalettes(&store), list);
    const std::vector<std::string> captions = paletteListCaptions(&store);
    ASSERT_EQ(captions.size(), 9u);
    EXPECT_EQ(captions[0], "KELO用 256色ｶﾗｰﾊﾟﾚｯﾄ");
    EXPECT_EQ(captions[8], "two");
    store.writeInt(kPaletteRegistSection, "count", 500);
    EXPECT_EQ(loadRegisteredPalettes(&store).size(), 32u);

    RecordingReporter r;
    EXPECT_TRUE(mayRegisterAnother(std::vector<RegisteredPalette>(31), r));
    EXPECT_FALSE(mayRegisterAnother(std::vector<RegisteredPalette>(32), r));
    EXPECT_EQ(r.lastMessage(), "これ以上登録する事は出来ません");
    EXPECT_TRUE(acceptRegistration({"p", "t"}, r));
    for (const RegisteredPalette& empty : {RegisteredPalette{"", "t"}, RegisteredPalette{"p", ""}}) {
        r.messages.clear();
        EXPECT_FALSE(acceptRegistration(empty, r));
        EXPECT_EQ(r.lastMessage(), "何か入力して下さい（どちらかが空白です）");
    }
    std::vector<RegisteredPalette> three = {{"1", "1"}, {"2", "2"}, {"3", "3"}};
    EXPECT_EQ(removeRegistration(three, 1), 1);  // the entry now at that position
    EXPECT_EQ(three.back().path, "3");
    EXPECT_EQ(removeRegistration(three, 1), 0);  // the new last one
    EXPECT_EQ(removeRegistration(three, 0), -1);
    EXPECT_TRUE(three.empty());
}

TEST(RegisteredPalettes, LoadingARegisteredPalette) {
    TempDir dir;
    MemoryStore store;
    RecordingReporter r;
    ASSERT_TRUE(savePaletteFile(dir.file("good.pal"), distinct(), r));
    writeFile(dir.file("bad.pal"), Bytes(778, 0));
    saveRegisteredPalettes(&store, {{dir.file("good.pal"), "good"}, {dir.file("bad.pal"), "bad"},
                                    {dir.file("gone.pal"), "gone"}});
    Palette p{};
    ASSERT_TRUE(paletteListEntry(&store, 7, p, r));
    EXPECT_EQ(p[9].blue, distinct()[9].blue);
    const struct {
        int position;
        const char* message;
    } failures[] = {{8, "ファイルが壊れています。"}, {9, "登録ファイルを読み込めませんでした"},
                    {10, "登録ファイルを読み込めませんでした"}};
    for (const auto& k : failures) {
        Palette q = p;
        EXPECT_FALSE(paletteListEntry(&store, k.position, q, r));
        EXPECT_EQ(r.lastMessage(), k.message);
        EXPECT_EQ(q, p);
    }
    // The palette window's "新規作成" takes registered palettes from position 7.
    PaletteFixture f;
    f.ops->registeredPalette = [&store, &r](int id, Palette& out) { return paletteListEntry(&store, id, out, r); };
    ASSERT_TRUE(f.ops->builtinPalette(7));
    EXPECT_EQ(f.palette()[200].green, distinct()[200].green);
    EXPECT_EQ(lastKindName(f), "24");
    EXPECT_FALSE(f.ops->builtinPalette(8));
    EXPECT_EQ(f.history->count(), 1u);
}

} // namespace
