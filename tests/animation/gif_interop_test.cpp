// The codec against real peers: giflib decodes what the writer makes, and the
// reader decodes what giflib and ImageMagick make.
#include "document/FileTestSupport.h"
#include "GifBytes.h"
#include "kelo/animation/gif/GifImage.h"
#include "kelo/base/Reporter.h"

#include <gif_lib.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>

using kelo::CGifFrame;
using kelo::CGifImage;
using kelo::PaletteEntry;
using kelo::RecordingReporter;

namespace {

std::string temp(const std::string& name) { return kelo::testing::processTempDir() + "gif_interop_" + name; }

// Display row of each stored row of an interlaced image.
std::vector<int> interlacedRows(int height) {
    std::vector<int> rows;
    const int start[4] = {0, 4, 2, 1}, step[4] = {8, 8, 4, 2};
    for (int p = 0; p < 4; ++p)
        for (int y = start[p]; y < height; y += step[p]) rows.push_back(y);
    return rows;
}

std::vector<PaletteEntry> mapOf(const ColorMapObject* map) {
    std::vector<PaletteEntry> t;
    if (!map) return t;
    for (int i = 0; i < map->ColorCount; ++i)
        t.push_back(kelo::rgb(map->Colors[i].Red, map->Colors[i].Green, map->Colors[i].Blue));
    return t;
}

// A GIF as giflib's line decoder sees it.
struct Decoded {
    int width = 0, height = 0, background = 0;
    std::vector<PaletteEntry> global;
    int loops = -1;  // -1: no NETSCAPE block
    std::string comment;
    struct Frame {
        int left, top, width, height;
        bool interlaced;
        std::vector<PaletteEntry> local;
        std::vector<std::uint8_t> pixels;  // display order
        int delay = 0, disposal = 0, transparent = -1;
    };
    std::vector<Frame> frames;
};

bool decodeWithGiflib(const std::string& path, Decoded& d) {
    int error = 0;
    GifFileType* gif = DGifOpenFileName(path.c_str(), &error);
    if (!gif) return false;
    d.width = gif->SWidth;
    d.height = gif->SHeight;
    d.background = gif->SBackGroundColor;
    d.global = mapOf(gif->SColorMap);
    int delay = 0, disposal = 0, transparent = -1;
    bool ok = true;
    GifRecordType type;
    do {
        if (DGifGetRecordType(gif, &type) != GIF_OK) {
            ok = false;
            break;
        }
        if (type == IMAGE_DESC_RECORD_TYPE) {
            if (DGifGetImageDesc(gif) != GIF_OK) {
                ok = false;
                break;
            }
            Decoded::Frame f;
            const GifImageDesc& desc = gif->Image;
            f.left = desc.Left;
            f.top = desc.Top;
            f.width = desc.Width;
            f.height = desc.Height;
            f.interlaced = desc.Interlace;
            f.local = mapOf(desc.ColorMap);
            f.pixels.assign(std::size_t(f.width) * f.height, 0);
            const std::vector<int> order = interlacedRows(f.height);
            for (int row = 0; row < f.height && ok; ++row) {
                const int y = f.interlaced ? order[std::size_t(row)] : row;
                ok = DGifGetLine(gif, f.pixels.data() + std::size_t(y) * f.width, f.width) == GIF_OK;
            }
            f.delay = delay;
            f.disposal = disposal;
            f.transparent = transparent;
            delay = disposal = 0;
            transparent = -1;
            d.frames.push_back(std::move(f));
        } else if (type == EXTENSION_RECORD_TYPE) {
            int code = 0;
            GifByteType* ext = nullptr;
            if (DGifGetExtension(gif, &code, &ext) != GIF_OK) {
                ok = false;
                break;
            }
            bool netscape = false;
            if (code == GRAPHICS_EXT_FUNC_CODE && ext && ext[0] == 4) {
                disposal = (ext[1] >> 2) & 7;
                delay = ext[2] | (ext[3] << 8);
                transparent = (ext[1] & 1) ? ext[4] : -1;
            } else if (code == APPLICATION_EXT_FUNC_CODE && ext && ext[0] == 11) {
                netscape = std::memcmp(ext + 1, "NETSCAPE2.0", 11) == 0;
            } else if (code == COMMENT_EXT_FUNC_CODE && ext) {
                d.comment.append(reinterpret_cast<char*>(ext + 1), ext[0]);
            }
            while (ext) {
                if (DGifGetExtensionNext(gif, &ext) != GIF_OK) {
                    ok = false;
                    break;
                }
                if (ext && netscape && ext[0] == 3 && ext[1] == 1) d.loops = ext[2] | (ext[3] << 8);
                if (ext && code == COMMENT_EXT_FUNC_CODE) d.comment.append(reinterpret_cast<char*>(ext + 1), ext[0]);
            }
        }
    } while (ok && type != TERMINATE_RECORD_TYPE);
    DGifCloseFile(gif, &error);
    return ok;
}

ColorMapObject* giflibMap(const std::vector<PaletteEntry>& t) {
    if (t.empty()) return nullptr;
    std::vector<GifColorType> colours;
    for (const auto& e : t) colours.push_back(GifColorType{e.red, e.green, e.blue});
    return GifMakeMapObject(int(colours.size()), colours.data());
}

// Writes `gif` with giflib's encoder (the rows given line by line).
bool encodeWithGiflib(const CGifImage& gif, const std::string& path) {
    int error = 0;
    GifFileType* out = EGifOpenFileName(path.c_str(), false, &error);
    if (!out) return false;
    EGifSetGifVersion(out, true);
    ColorMapObject* global = giflibMap(gif.globalTable);
    bool ok = EGifPutScreenDesc(out, gif.screenWidth, gif.screenHeight, gif.colourResolution, gif.backgroundIndex,
                                global) == GIF_OK;
    GifFreeMapObject(global);
    if (ok && gif.frames.size() > 1) {
        const GifByteType loop[3] = {1, GifByteType(gif.loopCount & 0xFF), GifByteType(gif.loopCount >> 8)};
        ok = EGifPutExtensionLeader(out, APPLICATION_EXT_FUNC_CODE) == GIF_OK &&
             EGifPutExtensionBlock(out, 11, "NETSCAPE2.0") == GIF_OK && EGifPutExtensionBlock(out, 3, loop) == GIF_OK &&
             EGifPutExtensionTrailer(out) == GIF_OK;
    }
    for (const auto& fp : gif.frames) {
        const CGifFrame& f = *fp;
        if (!ok) break;
        GraphicsControlBlock gcb{};
        gcb.DisposalMode = f.disposal;
        gcb.DelayTime = f.delay;
        gcb.TransparentColor = f.transparent ? f.transparentIndex : NO_TRANSPARENT_COLOR;
        GifByteType ext[4];
        EGifGCBToExtension(&gcb, ext);
        ColorMapObject* local = giflibMap(f.localTable);
        ok = EGifPutExtension(out, GRAPHICS_EXT_FUNC_CODE, 4, ext) == GIF_OK &&
             EGifPutImageDesc(out, f.left, f.top, f.width(), f.height(), f.interlaced, local) == GIF_OK;
        GifFreeMapObject(local);
        const std::vector<int> order = interlacedRows(f.height());
        std::vector<GifPixelType> line(std::size_t(f.width()));
        for (int row = 0; row < f.height() && ok; ++row) {
            const int y = f.interlaced ? order[std::size_t(row)] : row;
            std::copy_n(f.pixels.begin() + long(y) * f.width(), f.width(), line.begin());
            ok = EGifPutLine(out, line.data(), f.width()) == GIF_OK;
        }
    }
    return EGifCloseFile(out, &error) == GIF_OK && ok;
}

std::vector<PaletteEntry> colours(int n, unsigned seed) {
    std::mt19937 rng(seed);
    std::vector<PaletteEntry> t;
    for (int i = 0; i < n; ++i) t.push_back(kelo::rgb(std::uint8_t(rng()), std::uint8_t(rng()), std::uint8_t(rng())));
    return t;
}

CGifFrame& addFrame(CGifImage& gif, int x, int y, int w, int h, int colours, unsigned seed) {
    CGifFrame& f = gif.addFrame();
    f.left = x;
    f.top = y;
    f.right = x + w;
    f.bottom = y + h;
    std::mt19937 rng(seed);
    f.pixels.resize(std::size_t(w) * h);
    for (std::size_t i = 0; i < f.pixels.size(); ++i)
        f.pixels[i] = (i / 7) % 3 == 0 ? std::uint8_t(1) : std::uint8_t(rng() % unsigned(colours));
    return f;
}

// The streams both directions are tried on.
std::vector<std::pair<std::string, CGifImage>> samples() {
    std::vector<std::pair<std::string, CGifImage>> list;
    {
        CGifImage g;
        g.screenWidth = 97;
        g.screenHeight = 61;
        g.colourResolution = 8;
        g.globalTable = colours(256, 1);
        addFrame(g, 0, 0, 97, 61, 256, 2);
        list.emplace_back("still-256", std::move(g));
    }
    {
        CGifImage g;
        g.screenWidth = 16;
        g.screenHeight = 13;
        g.colourResolution = 1;
        g.globalTable = colours(2, 3);
        addFrame(g, 0, 0, 16, 13, 2, 4).interlaced = true;
        g.frames[0]->transparent = true;
        g.frames[0]->transparentIndex = 1;
        list.emplace_back("interlaced-2-transparent", std::move(g));
    }
    {
        CGifImage g;
        g.screenWidth = 40;
        g.screenHeight = 30;
        g.colourResolution = 5;
        g.globalTable = colours(32, 5);
        g.loopCount = 5;
        g.backgroundIndex = 4;
        addFrame(g, 0, 0, 40, 30, 32, 6).delay = 10;
        CGifFrame& b = addFrame(g, 3, 4, 20, 11, 16, 7);
        b.localTable = colours(16, 8);
        b.delay = 25;
        b.disposal = 2;
        b.transparent = true;
        b.transparentIndex = 15;
        CGifFrame& c = addFrame(g, 10, 0, 30, 30, 128, 9);
        c.localTable = colours(128, 10);
        c.interlaced = true;
        c.disposal = 1;
        c.delay = 300;
        CGifFrame& d = addFrame(g, 0, 0, 40, 30, 4, 11);  // long runs
        std::fill(d.pixels.begin() + 100, d.pixels.end() - 50, 3);
        list.emplace_back("animated-local-tables", std::move(g));
    }
    {
        CGifImage g;  // as the ".gif" save writes a 16-colour image
        g.colourResolution = 4;
        g.globalTable = colours(16, 15);
        addFrame(g, 0, 0, 64, 9, 16, 16).transparent = true;
        g.frames[0]->transparentIndex = 5;
        g.screenWidth = 64;
        g.screenHeight = 9;
        list.emplace_back("still-16-transparent", std::move(g));
    }
    {
        CGifImage g;  // the dictionary fills up many times
        g.screenWidth = 300;
        g.screenHeight = 200;
        g.colourResolution = 8;
        g.globalTable = colours(256, 12);
        addFrame(g, 0, 0, 300, 200, 200, 13);
        addFrame(g, 0, 0, 300, 200, 7, 14).transparent = true;
        g.loopCount = 0;
        list.emplace_back("large-noise", std::move(g));
    }
    return list;
}

void expectSameFrames(const CGifImage& ours, const Decoded& peer, const std::string& what) {
    EXPECT_EQ(ours.globalTable, peer.global) << what;
    ASSERT_EQ(ours.frames.size(), peer.frames.size()) << what;
    for (std::size_t i = 0; i < ours.frames.size(); ++i) {
        const CGifFrame& a = *ours.frames[i];
        const Decoded::Frame& b = peer.frames[i];
        EXPECT_EQ(a.left, b.left) << what << " " << i;
        EXPECT_EQ(a.top, b.top) << what << " " << i;
        EXPECT_EQ(a.width(), b.width) << what << " " << i;
        EXPECT_EQ(a.height(), b.height) << what << " " << i;
        EXPECT_EQ(a.interlaced, b.interlaced) << what << " " << i;
        EXPECT_EQ(a.localTable, b.local) << what << " " << i;
        EXPECT_TRUE(a.pixels == b.pixels) << what << " frame " << i << " pixels differ";
        EXPECT_EQ(int(a.delay), b.delay) << what << " " << i;
        EXPECT_EQ(int(a.disposal), b.disposal) << what << " " << i;
        EXPECT_EQ(a.transparent ? int(a.transparentIndex) : -1, b.transparent) << what << " " << i;
    }
}

bool haveConvert() { return std::system("command -v convert >/dev/null 2>&1") == 0; }

bool run(const std::string& command) { return std::system((command + " >/dev/null 2>&1").c_str()) == 0; }

// A small picture of few colours as a binary PPM.
struct Picture {
    int w, h;
    std::vector<PaletteEntry> rgb;
};

Picture picture(int w, int h, int variant) {
    const PaletteEntry ink[6] = {kelo::rgb(255, 0, 0), kelo::rgb(0, 128, 255), kelo::rgb(250, 250, 250),
                                 kelo::rgb(10, 200, 30), kelo::rgb(0, 0, 0), kelo::rgb(120, 60, 200)};
    Picture p{w, h, {}};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) p.rgb.push_back(ink[((x / 3) + (y / 2) * variant + variant) % (3 + variant)]);
    return p;
}

void writePpm(const Picture& p, const std::string& path) {
    std::ofstream out(path, std::ios::binary);
    out << "P6\n" << p.w << " " << p.h << "\n255\n";
    for (const auto& e : p.rgb) out.put(char(e.red)).put(char(e.green)).put(char(e.blue));
}

// The colours a frame shows, through its own table or the global one.
std::vector<PaletteEntry> shown(const CGifImage& gif, const CGifFrame& f) {
    const auto& table = f.hasLocalTable() ? f.localTable : gif.globalTable;
    std::vector<PaletteEntry> out;
    for (auto v : f.pixels) out.push_back(v < table.size() ? table[v] : PaletteEntry{});
    return out;
}

} // namespace

TEST(GifInterop, GiflibDecodesWhatTheWriterMakes) {
    for (auto& [name, gif] : samples()) {
        const std::string path = temp(name + "-ours.gif");
        gif.comment = "made by kelo";
        RecordingReporter rep;
        ASSERT_TRUE(gif.Write(path, rep)) << name << ": " << rep.lastMessage();
        Decoded peer;
        ASSERT_TRUE(decodeWithGiflib(path, peer)) << name;
        EXPECT_EQ(peer.width, gif.screenWidth) << name;
        EXPECT_EQ(peer.height, gif.screenHeight) << name;
        EXPECT_EQ(peer.background, gif.backgroundIndex) << name;
        EXPECT_EQ(peer.comment, "made by kelo") << name;
        if (gif.frames.size() > 1)
            EXPECT_EQ(peer.loops, gif.loopCount == 0 ? 0 : gif.loopCount - 1) << name;
        else
            EXPECT_EQ(peer.loops, -1) << name;
        expectSameFrames(gif, peer, name);
        std::filesystem::remove(path);
    }
}

TEST(GifInterop, ReaderDecodesWhatGiflibMakes) {
    for (auto& [name, gif] : samples()) {
        const std::string path = temp(name + "-giflib.gif");
        ASSERT_TRUE(encodeWithGiflib(gif, path)) << name;
        CGifImage ours;
        RecordingReporter rep;
        ASSERT_TRUE(ours.Read(path, rep)) << name << ": " << rep.lastMessage();
        EXPECT_TRUE(rep.messages.empty()) << name << ": " << rep.lastMessage();
        if (gif.frames.size() > 1) {
            EXPECT_EQ(ours.loopCount, gif.loopCount) << name;
        }
        Decoded expected;
        ASSERT_TRUE(decodeWithGiflib(path, expected));
        expectSameFrames(ours, expected, name);
        for (std::size_t i = 0; i < gif.frames.size(); ++i)
            EXPECT_TRUE(ours.frames[i]->pixels == gif.frames[i]->pixels) << name << " " << i;
        std::filesystem::remove(path);
    }
}

TEST(GifInterop, ReaderDecodesWhatImageMagickMakes) {
    if (!haveConvert()) GTEST_SKIP() << "ImageMagick's convert is not installed";
    const Picture a = picture(37, 23, 1), b = picture(37, 23, 2), c = picture(37, 23, 3);
    writePpm(a, temp("a.ppm"));
    writePpm(b, temp("b.ppm"));
    writePpm(c, temp("c.ppm"));
    struct Case {
        std::string name;
        std::string arguments;
        std::vector<const Picture*> frames;
    };
    const std::string A = temp("a.ppm"), B = temp("b.ppm"), C = temp("c.ppm");
    const Case cases[] = {
        {"still", A, {&a}},
        {"interlaced", A + " -interlace GIF", {&a}},
        {"animated", "-delay 20 -loop 3 " + A + " " + B + " " + C, {&a, &b, &c}},
        {"interlaced-animated", "-delay 7 -interlace GIF " + C + " " + A, {&c, &a}},
        {"transparent", A + " -transparent '#FF0000'", {&a}},
    };
    for (const Case& k : cases) {
        const std::string path = temp("im-" + k.name + ".gif");
        ASSERT_TRUE(run("convert " + k.arguments + " " + path)) << k.name;
        CGifImage ours;
        RecordingReporter rep;
        ASSERT_TRUE(ours.Read(path, rep)) << k.name << ": " << rep.lastMessage();
        Decoded peer;
        ASSERT_TRUE(decodeWithGiflib(path, peer)) << k.name;
        expectSameFrames(ours, peer, "ImageMagick " + k.name);
        ASSERT_EQ(ours.frames.size(), k.frames.size()) << k.name;
        for (std::size_t i = 0; i < k.frames.size(); ++i) {
            const CGifFrame& f = *ours.frames[i];
            ASSERT_EQ(f.width(), k.frames[i]->w) << k.name;
            auto seen = shown(ours, f);
            auto expect = k.frames[i]->rgb;
            if (f.transparent)  // transparent pixels show whatever colour the table has
                for (std::size_t p = 0; p < seen.size(); ++p)
                    if (f.pixels[p] == f.transparentIndex) seen[p] = expect[p] = PaletteEntry{};
            EXPECT_TRUE(seen == expect) << k.name << " frame " << i;
        }
        if (k.name == "animated") {
            EXPECT_EQ(int(ours.loopCount), peer.loops);  // the stored value, as giflib sees it
            EXPECT_GT(peer.loops, 0);
            EXPECT_EQ(ours.frames[1]->delay, 20);
            // Frames whose colours differ from the first get their own tables.
            EXPECT_TRUE(ours.frames[1]->hasLocalTable());
            EXPECT_TRUE(ours.frames[2]->hasLocalTable());
        }
        if (k.name == "transparent") {
            const CGifFrame& f = *ours.frames[0];
            ASSERT_TRUE(f.transparent);
            for (std::size_t p = 0; p < f.pixels.size(); ++p)
                EXPECT_EQ(f.pixels[p] == f.transparentIndex, a.rgb[p] == kelo::rgb(255, 0, 0)) << p;
        }
        std::filesystem::remove(path);
    }
}
