// The main sequence: console text, exit status and the files a run writes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "base/FileFaults.h"
#include "zopt/ZoptApp.h"

#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<std::uint8_t>;

const std::string kBanner = "ZOPT ver1.10  スプライトデータ縮小ツール\n";

void put32(Bytes& b, std::size_t at, unsigned v)
{
    for (int i = 0; i < 4; ++i)
        b[at + i] = (v >> (8 * i)) & 0xFF;
}

// A 4-bit BMP with colour table entry i = (red 10 i, green 20 i, blue 30 i mod 256)
// and every pixel of colour `colour`.
Bytes bmp(int width, int height, int colour, int bitsPerPixel = 4)
{
    const int rowBytes = ((width + 1) / 2 + 3) & ~3;
    Bytes b(static_cast<std::size_t>(118 + rowBytes * height), static_cast<std::uint8_t>(colour * 17));
    std::fill(b.begin(), b.begin() + 118, 0);
    b[0] = 'B';
    b[1] = 'M';
    put32(b, 10, 118);
    put32(b, 14, 40);
    put32(b, 18, static_cast<unsigned>(width));
    put32(b, 22, static_cast<unsigned>(height));
    b[26] = 1;
    b[28] = static_cast<std::uint8_t>(bitsPerPixel);
    for (int i = 0; i < 16; ++i) {
        b[54 + i * 4] = static_cast<std::uint8_t>(30 * i);
        b[55 + i * 4] = static_cast<std::uint8_t>(20 * i);
        b[56 + i * 4] = static_cast<std::uint8_t>(10 * i);
    }
    return b;
}

class ZoptRun : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir_ = fs::temp_directory_path() /
               ("zopt_app_test_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    std::string path(const std::string& name) const { return (dir_ / name).string(); }

    void write(const std::string& name, const std::string& text) const { std::ofstream(path(name)) << text; }
    void write(const std::string& name, const Bytes& bytes) const
    {
        std::ofstream(path(name), std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    Bytes read(const std::string& name) const
    {
        std::ifstream in(path(name), std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(in), {});
    }

    // Runs with a configuration of the given text; returns the exit status.
    int run(const std::string& config)
    {
        write("zopt.cnf", config);
        std::ostringstream out;
        const int status = zopt::runZopt({"zopt", path("zopt.cnf")}, out);
        console_ = out.str();
        return status;
    }

    std::string fileSection(const std::string& input, const std::string& output, const std::string& palette = "")
    {
        return "[file]\ninput=" + path(input) + "\noutput=" + path(output) +
               (palette.empty() ? "" : "\npalette=" + path(palette)) + "\n";
    }

    fs::path dir_;
    std::string console_;
};

TEST_F(ZoptRun, MissingOrMalformedConfigurationFails)
{
    std::ostringstream out;
    EXPECT_EQ(zopt::runZopt({"zopt", path("none.cnf")}, out), 1);
    EXPECT_EQ(out.str(), kBanner + "Error: can't open " + path("none.cnf") + "!\n");

    EXPECT_EQ(run("[mode\ninput=0\n"), 1);
    EXPECT_EQ(console_, kBanner + "Error: can't open " + path("zopt.cnf") + "!\n");
    EXPECT_EQ(run("input=0\n[mode]\n"), 1);
    EXPECT_EQ(console_, kBanner + "Error: can't open " + path("zopt.cnf") + "!\n");
}

TEST_F(ZoptRun, HelpPrintsUsage)
{
    std::ostringstream out;
    EXPECT_EQ(zopt::runZopt({"zopt", "--help"}, out), 0);
    EXPECT_EQ(out.str(), kBanner + "Usage: zopt [configuration file]  (default: zopt.cnf)\n");
}

// Without a scale section a sheet comes out as it went in; halving horizontally
// leaves the right half of the output sheet colour 0.
TEST_F(ZoptRun, SheetToSheet)
{
    write("in.sp", Bytes(32768, 0x33));
    const std::string base = "[mode]\ninput=0\noutput=0\npalette=9\n" + fileSection("in.sp", "out.sp") +
                             "[priority]\nrest=012\nthree=3\n";
    for (const char* arithmetic : {"0", "1", "2"}) {
        ASSERT_EQ(run(base + "[mode]\nfloat=" + arithmetic + "\n"), 0) << console_;
        EXPECT_EQ(console_, kBanner + path("in.sp") + "\n");
        EXPECT_EQ(read("out.sp"), Bytes(32768, 0x33)) << arithmetic;

        ASSERT_EQ(run(base + "[mode]\nfloat=" + arithmetic + "\n[scale]\nhorz=0.5\n"), 0);
        const Bytes out = read("out.sp");
        ASSERT_EQ(out.size(), 32768u);
        for (std::size_t sprite = 0; sprite < 256; ++sprite)
            EXPECT_EQ(out[sprite * 128 + 70], sprite % 16 < 8 ? 0x33 : 0x00) << sprite << ' ' << arithmetic;
    }
}

TEST_F(ZoptRun, PaletteSources)
{
    write("in.bmp", bmp(8, 2, 5));
    // palette file: colour 0 green 31 only, colour 1 blue 31 only
    write("pal", Bytes{0xF8, 0x00, 0x00, 0x3E, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                       0,    0,    0,    0,    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    const std::string priority = "[priority]\nall=5\n";

    ASSERT_EQ(run("[mode]\ninput=2\noutput=2\npalette=0\n" + fileSection("in.bmp", "out.bmp", "pal") + priority), 0);
    Bytes out = read("out.bmp");
    ASSERT_EQ(out.size(), 118u + 8);
    EXPECT_EQ(Bytes(out.begin() + 54, out.begin() + 62), (Bytes{0, 255, 0, 0, 255, 0, 0, 0}));
    EXPECT_EQ(out[118], 0x55);

    ASSERT_EQ(run("[mode]\ninput=2\noutput=2\npalette=2\n" + fileSection("in.bmp", "out.bmp") + priority), 0);
    out = read("out.bmp");
    EXPECT_EQ(Bytes(out.begin() + 54 + 4 * 3, out.begin() + 54 + 4 * 4), (Bytes{90, 60, 30, 0}));

    // A missing palette file is reported and the run goes on with black.
    ASSERT_EQ(run("[mode]\ninput=2\noutput=2\n" + fileSection("in.bmp", "out.bmp", "gone.pal") + priority), 0);
    EXPECT_EQ(console_, kBanner + "Error: can't open " + path("gone.pal") + "!\n" + path("in.bmp") + "\n");
    out = read("out.bmp");
    EXPECT_EQ(Bytes(out.begin() + 54, out.begin() + 118), Bytes(64, 0));

    ASSERT_EQ(run("[mode]\ninput=2\noutput=2\n" + fileSection("in.bmp", "out.bmp") + priority), 0);
    EXPECT_EQ(console_, kBanner + "Error: can't open !\n" + path("in.bmp") + "\n");

    EXPECT_EQ(run("[mode]\ninput=2\noutput=2\npalette=4\n" + fileSection("in.bmp", "out.bmp")), 1);
    EXPECT_EQ(console_, kBanner + "Error: G-Palette read not saport for WIN32!\n");
}

TEST_F(ZoptRun, ModeErrorsComeWhereTheFileIsReadOrWritten)
{
    write("in.sp", Bytes(32768, 0));
    const std::string files = fileSection("in.sp", "out.sp") + "[mode]\npalette=1\n";
    struct Case {
        const char* modes;
        std::string console;
    };
    const std::string in = path("in.sp") + "\n";
    const Case cases[] = {
        {"input=4\n", in + "Error: vram read not saport for WIN32!\n"},
        {"input=8\n", in + "Error: vram read not saport for WIN32!\n"},
        {"input=9\n", in + "Error: no suport input mode!\n"},
        {"input=-1\n", in + "Error: no suport input mode!\n"},
        {"output=5\n", in + "Error: write vram not saport for WIN32!\n"},
        {"output=0x10\n", in + "Error: no suport output mode!\n"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(run(std::string("[mode]\n") + c.modes + files), 1) << c.modes;
        EXPECT_EQ(console_, kBanner + c.console) << c.modes;
    }
    EXPECT_FALSE(fs::exists(path("out.sp")));
}

TEST_F(ZoptRun, RefusalsOfFilesAndSettings)
{
    write("eight.bmp", bmp(4, 4, 1, 8));
    write("short.sp", Bytes(32767, 0));
    write("in.sp", Bytes(32768, 0));
    struct Case {
        std::string config;
        std::string console;
    };
    const Case cases[] = {
        {"[mode]\npalette=1\ninput=2\n" + fileSection("eight.bmp", "o.bmp"),
         path("eight.bmp") + "\nError: not 4bits noncompression Windows Bitmap. " + path("eight.bmp") + "!\n"},
        {"[mode]\npalette=1\n" + fileSection("short.sp", "o.sp"),
         path("short.sp") + "\nError: file too short. " + path("short.sp") + "!\n"},
        {"[mode]\npalette=1\n" + fileSection("none.sp", "o.sp"), path("none.sp") + "\nError: can't open " + path("none.sp") + "!\n"},
        {"[mode]\npalette=1\n" + fileSection("in.sp", "no/such/dir/o.sp"),
         path("in.sp") + "\nError: can't open " + path("no/such/dir/o.sp") + "!\n"},
        {"[mode]\npalette=1\n" + fileSection("in.sp", "o.sp") + "[scale]\nhorz=1.5\n",
         "Error: [scale] horz must be at most 1!\n"},
        {"[mode]\npalette=1\n" + fileSection("in.sp", "o.sp") + "[scale]\nvert=1.01\n",
         "Error: [scale] vert must be at most 1!\n"},
        {"[mode]\npalette=1\n[file]\noutput=o.sp\n", "Error: no [file] input in " + path("zopt.cnf") + "!\n"},
        {"[mode]\npalette=1\ninput=3\n[file]\noutput=o.sp\n", "Error: no [file] input in " + path("zopt.cnf") + "!\n"},
        {"[mode]\npalette=1\noutput=3\n[file]\ninput=a.sp\noutput=\n", "Error: no [file] output in " + path("zopt.cnf") + "!\n"},
        // The palette file is loaded before the paths are looked at.
        {"[mode]\n[file]\ninput=" + path("in.sp") + "\n",
         "Error: can't open !\nError: no [file] output in " + path("zopt.cnf") + "!\n"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(run(c.config), 1) << c.config;
        EXPECT_EQ(console_, kBanner + c.console) << c.config;
    }
    EXPECT_FALSE(fs::exists(path("o.sp")));
    EXPECT_FALSE(fs::exists(path("o.bmp")));

    // A directory given as the configuration cannot be opened as one.
    std::ostringstream out;
    EXPECT_EQ(zopt::runZopt({"zopt", dir_.string()}, out), 1);
    EXPECT_EQ(out.str(), kBanner + "Error: can't open " + dir_.string() + "!\n");
}

// Configurations that name no files at all still reach the messages of the
// screen kinds: nothing asks for a path before the step that needs it.
TEST_F(ZoptRun, ScreenKindsWithoutFileSection)
{
    struct Case {
        const char* config;
        const char* console;
    };
    const Case cases[] = {
        {"[mode]\npalette=4\n", "Error: G-Palette read not saport for WIN32!\n"},
        {"[mode]\npalette=4\ninput=1\n[scale]\nhorz=2\n", "Error: G-Palette read not saport for WIN32!\n"},
        {"[mode]\ninput=4\n", "Error: can't open !\n\nError: vram read not saport for WIN32!\n"},
        {"[mode]\ninput=6\npalette=1\noutput=2\n[scale]\nvert=3\n", "\nError: vram read not saport for WIN32!\n"},
        {"[mode]\ninput=12\npalette=3\n", "\nError: no suport input mode!\n"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(run(c.config), 1) << c.config;
        EXPECT_EQ(console_, kBanner + c.console) << c.config;
    }

    // A screen target needs no output path either: the input is read and
    // reduced, and writing fails with the screen message.
    write("in.sp", Bytes(32768, 0));
    EXPECT_EQ(run("[mode]\npalette=1\noutput=7\n[file]\ninput=" + path("in.sp") + "\n"), 1);
    EXPECT_EQ(console_, kBanner + path("in.sp") + "\nError: write vram not saport for WIN32!\n");
}

// A factor of 0, or one too small to give a single pixel, reduces to an empty
// picture: the output keeps the input's size and holds colour 0 only.
TEST_F(ZoptRun, FactorsTooSmallForAPixelGiveAnEmptyPicture)
{
    write("in.bmp", bmp(8, 4, 7));
    for (const char* scale : {"horz=0\n", "vert=0.0\n", "horz=0.001\n", "horz=x\n"}) {
        for (const char* arithmetic : {"0", "1", "2"}) {
            const std::string config = std::string("[mode]\ninput=2\noutput=2\npalette=2\nfloat=") + arithmetic +
                                       "\n" + fileSection("in.bmp", "out.bmp") + "[priority]\nall=7\n[scale]\n" + scale;
            ASSERT_EQ(run(config), 0) << config << console_;
            const Bytes out = read("out.bmp");
            ASSERT_EQ(out.size(), 118u + 4 * 4) << config;
            EXPECT_EQ(Bytes(out.begin() + 118, out.end()), Bytes(16, 0)) << config;
        }
    }
}

// A device or a pipe where a file is expected is refused at once: the run
// with /dev/zero as its configuration never ended, a pipe would wait.
TEST_F(ZoptRun, DevicesAndPipesAreNoFiles)
{
    ASSERT_EQ(::mkfifo(path("pipe").c_str(), 0600), 0);
    for (const std::string& device : {std::string("/dev/zero"), path("pipe")}) {
        std::ostringstream out;
        EXPECT_EQ(zopt::runZopt({"zopt", device}, out), 1) << device;
        EXPECT_EQ(out.str(), kBanner + "Error: can't open " + device + "!\n");

        EXPECT_EQ(run("[mode]\npalette=1\n[file]\ninput=" + device + "\noutput=" + path("o.sp") + "\n"), 1);
        EXPECT_EQ(console_, kBanner + device + "\nError: can't open " + device + "!\n");
    }
    EXPECT_FALSE(fs::exists(path("o.sp")));
}

// The width field of a BMP is read back from its low 16 bits: widths that
// round up to 65536 would read as 0, so such outputs are refused.
TEST_F(ZoptRun, BmpOutputsTooWideToReadBackAreRefused)
{
    const std::string config = "[mode]\ninput=2\noutput=2\npalette=2\nfloat=2\n" + fileSection("in.bmp", "out.bmp") +
                               "[priority]\nall=0\n";
    for (int width : {65529, 65535}) {
        write("in.bmp", bmp(width, 1, 0));
        EXPECT_EQ(run(config), 1) << width;
        EXPECT_EQ(console_, kBanner + path("in.bmp") + "\nError: image too large. " + path("out.bmp") + "!\n");
        EXPECT_FALSE(fs::exists(path("out.bmp")));
    }
    write("in.bmp", bmp(65528, 1, 0));
    ASSERT_EQ(run(config), 0) << console_;
    const Bytes out = read("out.bmp");
    ASSERT_GE(out.size(), 26u);
    EXPECT_EQ(out[18] | (out[19] << 8) | (out[20] << 16), 65528);
}

// An output that cannot be written whole (the file-size limit stops it) keeps
// the file it would replace, byte for byte, and leaves no temporary file.
TEST_F(ZoptRun, AFailedWriteKeepsTheOldOutput)
{
    write("in.sp", Bytes(32768, 0x12));
    const Bytes old(32768, 0x34);
    write("out.sp", old);
    const std::string config = "[mode]\npalette=1\n" + fileSection("in.sp", "out.sp") + "[priority]\nall=12\n";
    write("zopt.cnf", config);
    const auto failedAsTold = kelo::testing::withFileSizeLimit(4096, [&] {
        std::ostringstream out;
        return zopt::runZopt({"zopt", path("zopt.cnf")}, out) == 1 &&
               out.str() == kBanner + path("in.sp") + "\nError: can't open " + path("out.sp") + "!\n";
    });
    ASSERT_TRUE(failedAsTold.has_value());
    EXPECT_TRUE(*failedAsTold);
    EXPECT_EQ(read("out.sp"), old);
    EXPECT_EQ(kelo::testing::namesIn(dir_.string()), (std::vector<std::string>{"in.sp", "out.sp", "zopt.cnf"}));
}

TEST_F(ZoptRun, TooLargeConfigurationRunsOutOfArena)
{
    std::string config = "[mode]\n[big]\n";
    for (int i = 0; i < 2400; ++i)
        config.append("k").append(std::to_string(i)).append(" = ").append(200, 'v').append("\n");
    EXPECT_EQ(run(config), 1);
    EXPECT_EQ(console_.rfind(kBanner + "Error: out of memory (", 0), 0u) << console_;
}

// Directory modes: matching plain files in name order, outputs named after the
// input's base name, and every output independent of the files before it.
TEST_F(ZoptRun, DirectoryOfBitmaps)
{
    fs::create_directories(dir_ / "in" / "dir.bmp");
    fs::create_directories(dir_ / "out");
    write("in/C.BMP", bmp(16, 16, 2));
    write("in/a.x.bmp", bmp(4, 2, 3));
    write("in/b.bmp", bmp(2, 2, 4));
    write("in/notes.txt", "x");
    write("in/b.sp", Bytes(32768, 0));

    ASSERT_EQ(run("[mode]\ninput=3\noutput=3\npalette=2\nfloat=1\n[file]\ninput=" + path("in") + "\noutput=" + path("out") +
                  "/\n[priority]\nall=0123456789abcdef\n[scale]\nhorz=0.5\nvert=0.5\n"),
              0)
        << console_;
    EXPECT_EQ(console_, kBanner + path("in") + "/C.BMP\n" + path("in") + "/a.x.bmp\n" + path("in") + "/b.bmp\n");
    EXPECT_FALSE(fs::exists(path("out/dir.bmp")));
    const Bytes c = read("out/C.bmp");
    ASSERT_EQ(c.size(), 118u + 16 * 8);
    EXPECT_EQ(c[118 + 15 * 8], 0x22);  // top row, first pixels
    EXPECT_EQ(c[118 + 15 * 8 + 4], 0x00);
    EXPECT_EQ(c[118], 0x00);  // bottom row is outside the 8 x 8 picture
    const Bytes a = read("out/a.bmp");  // 4 x 2 after a 16 x 16 file: outside the 2 x 1 picture is 0
    ASSERT_EQ(a.size(), 118u + 8);
    EXPECT_EQ(Bytes(a.begin() + 118, a.end()), (Bytes{0, 0, 0, 0, 0x33, 0, 0, 0}));
    const Bytes b = read("out/b.bmp");
    ASSERT_EQ(b.size(), 118u + 2 * 4);
    EXPECT_EQ(Bytes(b.begin() + 118, b.end()), (Bytes{0, 0, 0, 0, 0x40, 0, 0, 0}));

    // No match ends the run normally.
    ASSERT_EQ(run("[mode]\ninput=1\npalette=1\n[file]\ninput=" + path("out") + "\noutput=x\n"), 0);
    EXPECT_EQ(console_, kBanner);
}

}  // namespace
