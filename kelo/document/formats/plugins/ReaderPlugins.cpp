#include "kelo/document/formats/plugins/ReaderPlugins.h"

#include "kelo/base/Allocation.h"
#include "kelo/base/Reporter.h"
#include "kelo/document/FileDispatch.h"
#include "kelo/document/formats/BitmapRows.h"
#include "kelo/document/formats/FormatMessages.h"
#include "kelo/base/LittleEndian.h"
#include "kelo/document/formats/plugins/PluginProtocol.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

namespace kelo {
namespace {

namespace fs = std::filesystem;
namespace msg = format_messages;

std::string formatted(const char* pattern, int value) {
    char text[160];
    std::snprintf(text, sizeof text, pattern, value);
    return text;
}

// The information of one shared object, or false when it is no plug-in.
bool describe(const PluginRunner& runner, const std::string& path, ReaderPluginInfo& out) {
    const PluginCall call = runner.run({"info", path}, runner.quickTimeoutMs);
    if (call.status != PluginCall::Status::Replied) return false;
    spi::ReplyReader reply(call.reply);
    const std::uint32_t found = reply.u32();
    const std::uint32_t count = reply.u32();
    if (!reply.ok() || count > std::uint32_t(spi::kMaxInfoStrings)) return false;
    std::vector<std::string> strings;
    for (std::uint32_t i = 0; i < count; ++i) {
        bool present = false;
        strings.push_back(reply.block(spi::kInfoBuffer, present));
        if (!present) return false;
    }
    const std::uint32_t all = spi::kHasInfo | spi::kHasSupported | spi::kHasPicture;
    if (!reply.atEnd() || (found & all) != all || strings.size() < 4 || strings[0].substr(0, 4) != "00IN")
        return false;
    out.path = path;
    out.name = strings[1];
    out.types.clear();
    for (std::size_t i = 2; i + 1 < strings.size(); i += 2) out.types.push_back({strings[i + 1], strings[i]});
    return true;
}

const ReaderPlugins*& installed() {
    static const ReaderPlugins* plugins = nullptr;
    return plugins;
}

} // namespace

std::string readerPluginFolder(const std::string& setting, const std::string& programFolder) {
    if (setting.empty()) return programFolder;
    if (setting[0] == '/') return setting;
    return programFolder + "/" + setting;
}

int ReaderPlugins::load(const std::string& folder) {
    plugins_.clear();
    std::vector<std::string> files;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error))
        if (entry.path().extension() == ".so" && entry.is_regular_file(error)) files.push_back(entry.path().string());
    std::sort(files.begin(), files.end());
    for (const std::string& file : files) {
        ReaderPluginInfo info;
        if (describe(runner_, file, info)) plugins_.push_back(std::move(info));
    }
    return int(plugins_.size());
}

std::vector<FileTypeFilter> ReaderPlugins::fileTypes() const {
    std::vector<FileTypeFilter> types;
    for (const ReaderPluginInfo& p : plugins_) types.insert(types.end(), p.types.begin(), p.types.end());
    return types;
}

bool pictureFromBlocks(const std::string& info, const std::string& bits, IndexedImage& out, const std::string& path,
                       Reporter& reporter) {
    auto fail = [&](const std::string& text) {
        out.pixels.clear();
        reporter.message(text, path, MessageIcon::Error);
        return false;
    };
    if (info.size() < spi::kHeaderBytes) return fail(kPluginBroken);
    const auto* h = reinterpret_cast<const std::uint8_t*>(info.data());
    const std::int32_t width = std::int32_t(le::get32(h + 4));
    const std::int32_t height = std::int32_t(le::get32(h + 8));
    const int depth = le::get16(h + 14);
    const std::uint32_t used = le::get32(h + 32);
    if (depth != 1 && depth != 4 && depth != 8) return fail(formatted("%dビットの画像には対応していません。", depth));
    const std::int64_t rows = height < 0 ? -std::int64_t(height) : height;
    if (width > kMaxImageSide || rows > kMaxImageSide) return fail(msg::kTooLarge);
    if (width < 1 || rows < 1 || le::get32(h + 16) != 0) return fail(kPluginBroken);
    const std::size_t colours = used ? std::min<std::size_t>(used, 256) : std::size_t(1) << depth;
    const std::uint64_t stride = bitmapStride(std::uint64_t(width), depth);
    if (info.size() != spi::kHeaderBytes + 4 * colours || bits.size() != stride * std::uint64_t(rows))
        return fail(kPluginBroken);
    out = IndexedImage{};
    out.width = width;
    out.height = int(rows);
    out.bitsPerPixel = depth;
    out.colourCount = int(colours);
    readColourTable(h + spi::kHeaderBytes, colours, out.palette);
    if (!allocate(out.pixels, std::size_t(width) * std::size_t(rows), "plug-in reading", false)) return false;
    unpackBitmapRows(reinterpret_cast<const std::uint8_t*>(bits.data()), width, int(rows), depth, height < 0,
                     out.pixels.data());
    return true;
}

bool ReaderPlugins::read(const std::string& path, IndexedImage& out, Reporter& reporter) const {
    auto fail = [&](const std::string& text) {
        reporter.message(text, path, MessageIcon::Error);
        return false;
    };
    if (std::FILE* f = std::fopen(path.c_str(), "rb")) {
        std::fclose(f);
    } else {
        return fail(msg::kOpenFailed);
    }
    for (const ReaderPluginInfo& plugin : plugins_) {
        const PluginCall asked = runner_.run({"supported", plugin.path, path}, runner_.quickTimeoutMs);
        if (asked.status == PluginCall::Status::Cancelled) return false;
        spi::ReplyReader answer(asked.reply);
        const std::uint32_t where = answer.u32();
        if (asked.status != PluginCall::Status::Replied || !answer.atEnd() || where > 2) return fail(kPluginBroken);
        if (where == 0) continue;

        const long offset = where == 2 ? 128 : 0;
        const PluginCall call = runner_.run({"picture", plugin.path, path, std::to_string(offset)}, runner_.timeoutMs);
        if (call.status == PluginCall::Status::Cancelled) return false;
        if (call.status != PluginCall::Status::Replied) return fail(kPluginBroken);
        spi::ReplyReader reply(call.reply);
        const std::int32_t result = std::int32_t(reply.u32());
        if (!reply.ok()) return fail(kPluginBroken);
        if (result != 0) {
            if (!reply.atEnd()) return fail(kPluginBroken);
            return fail(formatted("画像読み込みに失敗しました：Spi error %d", result));
        }
        bool hasInfo = false, hasBits = false;
        const std::string info = reply.block(spi::kHeaderBytes + 4 * 256, hasInfo);
        const std::string bits = reply.block(std::size_t(4000) * 4000, hasBits);
        if (!reply.atEnd()) return fail(kPluginBroken);
        if (!hasInfo || !hasBits) return fail("画像の読み込みに失敗しました。");
        return pictureFromBlocks(info, bits, out, path, reporter);
    }
    return fail("このファイルタイプには対応していません。");
}

void useReaderPlugins(const ReaderPlugins* plugins) {
    installed() = plugins;
    if (!plugins) {
        setFallbackReader(nullptr);
        return;
    }
    setFallbackReader([](const std::string& path, OpenResult& result, const OpenOptions&, Reporter& reporter) {
        const ReaderPlugins* current = installed();
        IndexedImage image;
        if (!current) {
            reporter.message("このファイルタイプには対応していません。", path, MessageIcon::Error);
            return false;
        }
        if (!current->read(path, image, reporter)) return false;
        result.documents.push_back(documentFromImage(std::move(image)));
        return true;
    });
}

} // namespace kelo
