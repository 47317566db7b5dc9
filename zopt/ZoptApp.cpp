#include "zopt/ZoptApp.h"

#include <array>
#include <cstring>
#include <initializer_list>
#include <string_view>

#include "zopt/Arena.h"
#include "zopt/BmpFile.h"
#include "zopt/ByteSource.h"
#include "zopt/ConfigStore.h"
#include "zopt/DirectoryScan.h"
#include "zopt/Messages.h"
#include "zopt/Settings.h"
#include "zopt/SpriteSheet.h"

namespace zopt {

namespace {

constexpr const char* kDefaultConfig = "zopt.cnf";

// pattern with each "%s" replaced by the next argument.
std::string format(const char* pattern, std::initializer_list<std::string_view> args)
{
    std::string text;
    auto arg = args.begin();
    for (const char* p = pattern; *p; ++p) {
        if (p[0] == '%' && p[1] == 's' && arg != args.end()) {
            text += *arg++;
            ++p;
        } else {
            text += *p;
        }
    }
    return text;
}

bool isHardwareKind(int kind) { return kind >= 4 && kind <= kLastHardwareKind; }
bool isFileKind(int kind) { return kind >= 0 && kind <= 3; }

class Run {
public:
    Run(std::ostream& out) : out_(out) {}

    int execute(const std::string& configPath);

private:
    void say(const std::string& text) { out_ << text << '\n' << std::flush; }
    int fail(const std::string& text)
    {
        say(text);
        return 1;
    }
    int outOfMemory() { return fail(format(messages::kOutOfMemory, {std::to_string(arena_.failedRequest())})); }

    int checkSettings(const std::string& configPath);
    void loadPaletteFile(const std::string& path);
    int processFile(const std::string& inputPath);
    int readInput(const std::string& path, Image& image);
    int writeOutput(const std::string& path, const Image& image);

    std::ostream& out_;
    Arena arena_;
    ConfigStore store_{arena_};
    Settings settings_;
    Palette palette_;
    std::uint8_t* inputBuffer_ = nullptr;
    std::uint8_t* outputBuffer_ = nullptr;
    const SquareTable* sq_ = nullptr;
};

int Run::execute(const std::string& configPath)
{
    switch (store_.loadFile(configPath)) {
    case ConfigStore::LoadResult::Loaded:
        break;
    case ConfigStore::LoadResult::OutOfMemory:
        return outOfMemory();
    default:
        return fail(format(messages::kCantOpen, {configPath}));
    }

    void* input = arena_.allocate(kImageBufferSize);
    void* output = input ? arena_.allocate(kImageBufferSize) : nullptr;
    void* squares = output ? arena_.allocate(SquareTable::kEntries * sizeof(int)) : nullptr;
    if (!squares)
        return outOfMemory();
    inputBuffer_ = static_cast<std::uint8_t*>(input);
    outputBuffer_ = static_cast<std::uint8_t*>(output);
    int* table = static_cast<int*>(squares);
    for (int i = 0; i < SquareTable::kEntries; ++i)
        new (table + i) int(0);
    const SquareTable sq(table);
    sq_ = &sq;

    settings_ = readSettings(store_);

    if (settings_.paletteSource == kPaletteFile) {
        // Without a [file] palette path the file cannot be opened either: the
        // same message, and the run goes on with the palette unchanged.
        loadPaletteFile(settings_.palettePath ? settings_.palettePath : "");
    } else if (settings_.paletteSource == kPaletteHardware)
        return fail(messages::kHardwarePalette);

    // Paths and factors matter only when files are read: a screen or unknown
    // input kind fails with its own message when its single input is processed.
    if (isFileKind(settings_.inputKind))
        if (const int status = checkSettings(configPath))
            return status;

    const std::string inputPath = settings_.inputPath ? settings_.inputPath : "";
    if (settings_.inputKind == kInSheetDirectory || settings_.inputKind == kInBmpDirectory) {
        const std::string directory = withTrailingSlash(inputPath);
        for (const std::string& name :
             imageFilesIn(directory, settings_.inputKind == kInSheetDirectory ? ".sp" : ".bmp"))
            if (const int status = processFile(directory + name))
                return status;
        return 0;
    }
    return processFile(inputPath);
}

int Run::checkSettings(const std::string& configPath)
{
    auto missing = [](const char* path) { return !path || !*path; };
    if (missing(settings_.inputPath))
        return fail(format(messages::kMissingPath, {"input", configPath}));
    // A factor of 0 (or one too small for a single pixel) is no fault: the
    // reduced picture is empty and the output holds colour 0 only.
    if (settings_.reduction.sx > 1.0)
        return fail(format(messages::kScaleRange, {"horz"}));
    if (settings_.reduction.sy > 1.0)
        return fail(format(messages::kScaleRange, {"vert"}));
    if (isFileKind(settings_.outputKind) && missing(settings_.outputPath))
        return fail(format(messages::kMissingPath, {"output", configPath}));
    return 0;
}

void Run::loadPaletteFile(const std::string& path)
{
    FileSource file(path);
    if (!file.isOpen()) {
        say(format(messages::kCantOpen, {path}));
        return;
    }
    std::array<std::uint8_t, kPaletteFileSize> bytes{};
    if (!file.read(0, bytes)) {
        say(format(messages::kTooShort, {path}));
        return;
    }
    palette_ = decodePaletteFile(bytes);
}

int Run::processFile(const std::string& inputPath)
{
    say(inputPath);
    const std::string outputDirectory = settings_.outputPath ? settings_.outputPath : "";
    std::string outputPath;
    if (settings_.outputKind == kOutSheetDirectory)
        outputPath = outputPathIn(outputDirectory, inputPath, ".sp");
    else if (settings_.outputKind == kOutBmpDirectory)
        outputPath = outputPathIn(outputDirectory, inputPath, ".bmp");
    else
        outputPath = outputDirectory;

    Image input;
    if (const int status = readInput(inputPath, input))
        return status;

    // Every output starts from colour 0, whatever an earlier file of the run left.
    std::memset(outputBuffer_, 0, kImageBufferSize);
    Image output{outputBuffer_, input.width, input.height, input.stride};
    reduce(settings_.reduction, input, output, settings_.rules, palette_, *sq_);
    return writeOutput(outputPath, output);
}

int Run::readInput(const std::string& path, Image& image)
{
    const int kind = settings_.inputKind;
    if (isHardwareKind(kind))
        return fail(messages::kHardwareInput);
    if (!isFileKind(kind))
        return fail(messages::kUnknownInput);

    FileSource file(path);
    if (!file.isOpen())
        return fail(format(messages::kCantOpen, {path}));

    if (kind == kInSheet || kind == kInSheetDirectory) {
        std::vector<std::uint8_t> bytes(kSheetFileSize);
        if (!file.read(0, bytes))
            return fail(format(messages::kTooShort, {path}));
        image = decodeSpriteSheet(std::span<const std::uint8_t, kSheetFileSize>(bytes.data(), kSheetFileSize),
                                  inputBuffer_);
        return 0;
    }

    Palette* palette = settings_.paletteSource == kPaletteFromBmp ? &palette_ : nullptr;
    switch (readBmp(file, inputBuffer_, image, palette)) {
    case BmpReadStatus::Ok:
        return 0;
    case BmpReadStatus::NotFourBit:
        return fail(format(messages::kNotFourBit, {path}));
    case BmpReadStatus::TooLarge:
        return fail(format(messages::kTooLarge, {path}));
    case BmpReadStatus::TooShort:
        break;
    }
    return fail(format(messages::kTooShort, {path}));
}

int Run::writeOutput(const std::string& path, const Image& image)
{
    const int kind = settings_.outputKind;
    if (isHardwareKind(kind))
        return fail(messages::kHardwareOutput);
    if (!isFileKind(kind))
        return fail(messages::kUnknownOutput);
    const bool sheet = kind == kOutSheet || kind == kOutSheetDirectory;
    if (!sheet && !fitsBmpOutput(image))
        return fail(format(messages::kTooLarge, {path}));
    const std::vector<std::uint8_t> bytes = sheet ? encodeSpriteSheet(image) : encodeBmp(image, palette_);
    if (!writeWholeFile(path, bytes))
        return fail(format(messages::kCantOpen, {path}));
    return 0;
}

}  // namespace

int runZopt(const std::vector<std::string>& args, std::ostream& out)
{
    out << messages::kBanner << '\n' << std::flush;
    if (args.size() > 1 && (args[1] == "-h" || args[1] == "--help")) {
        out << messages::kUsage << '\n' << std::flush;
        return 0;
    }
    const std::string configPath = args.size() > 1 ? args[1] : kDefaultConfig;
    Run run(out);
    return run.execute(configPath);
}

}  // namespace zopt
