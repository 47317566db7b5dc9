#include "kelo/shell/batch/Batch.h"

#include "kelo/document/FileDispatch.h"
#include "kelo/shell/BuiltinFormats.h"
#include "kelo/document/KelodrawDoc.h"
#include "kelo/base/Allocation.h"
#include "kelo/base/AtomicFile.h"
#include "kelo/document/NativeFile.h"
#include "kelo/document/formats/LayerSave.h"
#include "kelo/shell/ProgramPlugins.h"
#include "kelo/base/Reporter.h"

#include <nettle/sha2.h>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <cstring>
#include <iostream>
#include <optional>
#include <string_view>

namespace kelo {
namespace {

constexpr const char* kUsage =
    "usage: kelo --batch INPUT --save-as OUTPUT [--gif-mode 0|1|2] [--layer N | --every-layer] [--spi-dir DIR]\n"
    "       kelo --info FILE [--gif-mode 0|1|2] [--spi-dir DIR]\n";

// Message boxes become lines on the error stream; questions are never put
// (the writers are told not to ask), and if one comes it is declined.
class BatchReporter : public Reporter {
public:
    explicit BatchReporter(std::ostream& err) : err_(err) {}
    void message(std::string_view text, std::string_view caption, MessageIcon) override {
        if (!caption.empty()) err_ << caption << ": ";
        err_ << text << '\n';
    }
    Answer question(std::string_view text, std::string_view caption, bool, MessageIcon) override {
        message(text, caption, MessageIcon::Warning);
        return Answer::No;
    }
    void status(std::string_view) override {}

private:
    std::ostream& err_;
};

// Routes allocation failures to the batch reporter while batch mode runs.
class AllocationReporterScope {
public:
    explicit AllocationReporterScope(Reporter* r) : previous_(allocationReporter()) { setAllocationReporter(r); }
    ~AllocationReporterScope() { setAllocationReporter(previous_); }

private:
    Reporter* previous_;
};

struct Command {
    enum class Kind { Batch, Info } kind = Kind::Batch;
    std::string input;
    std::string output;
    int gifMode = 0;
    int layer = -1;           // --layer N: that layer alone
    bool everyLayer = false;  // --every-layer: one file per layer
    std::string spiDir;       // --spi-dir: the reader plug-ins' folder (as the option m_SpiDir)
};

// A layer number: digits only, within the layer limit.
std::optional<int> layerNumber(std::string_view v) {
    if (v.empty() || v.size() > 3 || v.find_first_not_of("0123456789") != std::string_view::npos) return std::nullopt;
    const int n = std::stoi(std::string(v));
    return n < kMaxLayers ? std::optional<int>(n) : std::nullopt;
}

std::optional<Command> parse(int argc, char** argv, std::ostream& err) {
    Command c;
    bool batch = false, info = false, saveAs = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        const bool hasValue = i + 1 < argc;
        if (a == "--batch" && hasValue && !batch) {
            batch = true;
            c.input = argv[++i];
        } else if (a == "--info" && hasValue && !info) {
            info = true;
            c.input = argv[++i];
        } else if (a == "--save-as" && hasValue && !saveAs) {
            saveAs = true;
            c.output = argv[++i];
        } else if (a == "--gif-mode" && hasValue) {
            const std::string_view v = argv[++i];
            if (v.size() != 1 || v[0] < '0' || v[0] > '2') {
                err << "--gif-mode takes 0, 1 or 2\n" << kUsage;
                return std::nullopt;
            }
            c.gifMode = v[0] - '0';
        } else if (a == "--layer" && hasValue && c.layer < 0) {
            const std::optional<int> n = layerNumber(argv[++i]);
            if (!n) {
                err << "--layer takes a layer number from 0 to 127\n" << kUsage;
                return std::nullopt;
            }
            c.layer = *n;
        } else if (a == "--every-layer" && !c.everyLayer) {
            c.everyLayer = true;
        } else if (a == "--spi-dir" && hasValue) {
            c.spiDir = argv[++i];
        } else {
            err << "unexpected argument: " << a << '\n' << kUsage;
            return std::nullopt;
        }
    }
    const bool perLayer = c.layer >= 0 || c.everyLayer;
    if (batch == info || (batch && !saveAs) || (info && saveAs) || c.input.empty() ||
        (batch && c.output.empty()) || (c.layer >= 0 && c.everyLayer) || (info && perLayer)) {
        err << kUsage;
        return std::nullopt;
    }
    c.kind = batch ? Command::Kind::Batch : Command::Kind::Info;
    return c;
}

std::string colour(const PaletteEntry& e) {
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", e.red, e.green, e.blue);
    return text;
}

const char* boolean(bool v) { return v ? "true" : "false"; }

// A JSON string literal of UTF-8 text (bytes that are not UTF-8 become U+FFFD).
std::string jsonString(const std::string& utf8) {
    return nlohmann::json(utf8).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string hexBytes(const std::uint8_t* bytes, std::size_t size) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    out.reserve(size * 2);
    for (std::size_t i = 0; i < size; ++i) {
        out += digits[bytes[i] >> 4];
        out += digits[bytes[i] & 15];
    }
    return out;
}

std::string hexBytes(std::string_view bytes) {
    return hexBytes(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
}

std::string sha256Hex(const Plane& plane) {
    sha256_ctx context;
    sha256_init(&context);
    sha256_update(&context, plane.size(), plane.data());
    std::uint8_t digest[SHA256_DIGEST_SIZE];
    sha256_digest(&context, sizeof digest, digest);
    return hexBytes(digest, sizeof digest);
}

// Opens the input and prints it (--info) or saves every document (--batch).
// The outputs of a save are written under temporary names and put in place
// together only when every one of them was written: a failure leaves every
// file as it was before the run.
int runCommand(const Command& command, std::ostream& out, Reporter& reporter) {
    // The reader plug-ins are asked only about files no built-in format reads.
    const FileFormat* format = formatForPath(command.input);
    if (!format || !format->read) loadProgramReaderPlugins(command.spiDir);
    OpenOptions openOptions;
    openOptions.gifImportMode = command.gifMode;
    openOptions.interactive = false;
    OpenResult opened;
    if (!openByExtension(command.input, opened, openOptions, reporter)) return 1;

    if (command.kind == Command::Kind::Info) {
        std::string text = "[\n";
        for (std::size_t i = 0; i < opened.documents.size(); ++i) {
            if (i) text += ",\n";
            text += documentInfoJson(*opened.documents[i]);
        }
        text += "\n]\n";
        out << text;
        out.flush();
        return out ? 0 : 1;
    }

    SaveOptions saveOptions;
    saveOptions.interactive = false;
    AtomicFileGroup outputs;
    for (std::size_t i = 0; i < opened.documents.size(); ++i) {
        const std::string path = i == 0 ? command.output : numberedPath(command.output, int(i));
        const CKelodrawDoc& doc = *opened.documents[i];
        if (command.layer >= doc.layerCount) {
            reporter.message("--layer " + std::to_string(command.layer) + ": the image has " +
                                 std::to_string(doc.layerCount) + " layer(s)",
                             command.input, MessageIcon::Error);
            return 1;
        }
        const bool saved = command.layer >= 0 ? saveLayerPicture(doc, command.layer, path, reporter)
                           : command.everyLayer ? saveEveryLayerPicture(doc, path, reporter)
                                                : saveByExtension(*opened.documents[i], path, saveOptions, reporter);
        if (!saved) return 1;
    }
    if (!outputs.commit()) {
        reporter.message(native_messages::kWriteFailed, outputs.failedPath(), MessageIcon::Error);
        return 1;
    }
    return 0;
}

} // namespace

bool isBatchCommand(int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--batch") == 0 || std::strcmp(argv[i], "--info") == 0) return true;
    return false;
}

std::string numberedPath(const std::string& path, int number) {
    char suffix[16];
    std::snprintf(suffix, sizeof suffix, "_%03d", number);
    const auto slash = path.find_last_of('/');
    const auto dot = path.find_last_of('.');
    const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    if (dot == std::string::npos || dot <= nameStart) return path + suffix;  // no extension (or ".hidden")
    return path.substr(0, dot) + suffix + path.substr(dot);
}

std::string documentInfoJson(const CKelodrawDoc& doc) {
    std::string j = "  {\n";
    auto field = [&](const char* key, const std::string& value, bool comma = true) {
        j += "    \"";
        j += key;
        j += "\": ";
        j += value;
        j += comma ? ",\n" : "\n";
    };
    field("width", std::to_string(doc.width));
    field("height", std::to_string(doc.height));
    field("layer_count", std::to_string(doc.layerCount));
    field("edit_layer", std::to_string(doc.editLayer));
    field("next_layer_number", std::to_string(doc.nextLayerNumber));
    field("transparent_index", std::to_string(doc.transparentIndex));
    field("sixteen_colour", boolean(doc.sixteenColour));
    field("colour_key_enabled", boolean(doc.colourKeyEnabled));
    field("colour_key_index", std::to_string(doc.colourKey));
    std::string palette = "[";
    for (int i = 0; i < 256; ++i) {
        if (i) palette += i % 8 ? ", " : ",\n      ";
        palette += '"' + colour(doc.palette[i]) + '"';
    }
    palette += "]";
    field("palette", palette);
    std::string layers = "[";
    for (int i = 0; i < doc.layerCount; ++i) {
        const LayerRecord& l = doc.layer(i);
        layers += i ? ",\n" : "\n";
        layers += "      {\"index\": " + std::to_string(i) + ", \"name\": " + jsonString(l.nameText()) +
                  ", \"name_hex\": \"" + hexBytes(l.nameBytes()) + "\", \"visible\": " + boolean(l.visible != 0) +
                  ", \"sha256\": \"" + sha256Hex(l.plane) + "\"}";
    }
    layers += doc.layerCount ? "\n    ]" : "]";
    field("layers", layers, false);
    j += "  }";
    return j;
}

int runBatch(int argc, char** argv) { return runBatch(argc, argv, std::cout, std::cerr); }

int runBatch(int argc, char** argv, std::ostream& out, std::ostream& err) {
    const std::optional<Command> command = parse(argc, argv, err);
    if (!command) return 1;

    BatchReporter reporter(err);
    AllocationReporterScope scope(&reporter);
    registerBuiltinFormats();
    int status = 1;
    // Memory that runs out anywhere in the run is reported, never the end of the program.
    runGuarded(command->kind == Command::Kind::Info ? "kelo --info" : "kelo --batch",
               [&] { status = runCommand(*command, out, reporter); });
    return status;
}

} // namespace kelo
