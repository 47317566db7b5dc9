#include "kelo/document/FileDispatch.h"

#include "kelo/base/Reporter.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

namespace kelo {
namespace {
std::vector<FileFormat>& registry() {
    static std::vector<FileFormat> formats;
    return formats;
}

ReadFunction& fallback() {
    static ReadFunction read;
    return read;
}
} // namespace

void reportWindowLimit(Reporter& reporter) {
    char text[128];
    std::snprintf(text, sizeof text, "同時に %d 以上のウィンドウは作成出来ません", kWindowLimit);
    reporter.message(text, "KELO", MessageIcon::Error);
}

void setFallbackReader(ReadFunction read) { fallback() = std::move(read); }

std::uint8_t saveBackgroundIndex(const CKelodrawDoc& doc, const SaveOptions& options) {
    return options.backgroundIndex >= 0 && options.backgroundIndex < 256 ? std::uint8_t(options.backgroundIndex)
                                                                          : doc.colourKey;
}

void registerFileFormat(FileFormat format) {
    auto& formats = registry();
    // A later registration for the same extension replaces the earlier one.
    for (const auto& ext : format.extensions)
        for (auto& f : formats) std::erase(f.extensions, ext);
    std::erase_if(formats, [](const FileFormat& f) { return f.extensions.empty(); });
    formats.push_back(std::move(format));
}

std::string fileExtension(const std::string& path) {
    const auto slash = path.find_last_of('/');
    const auto dot = path.find_last_of('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return {};
    std::string ext = path.substr(dot);
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    return ext;
}

std::string fileBaseName(const std::string& path) {
    const auto slash = path.find_last_of('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    const auto dot = name.find_last_of('.');
    if (dot != std::string::npos && dot > 0) name.erase(dot);
    return name;
}

const FileFormat* formatForPath(const std::string& path) {
    const std::string ext = fileExtension(path);
    for (const auto& f : registry())
        if (std::find(f.extensions.begin(), f.extensions.end(), ext) != f.extensions.end()) return &f;
    return nullptr;
}

bool openByExtension(const std::string& path, OpenResult& result, const OpenOptions& options,
                     Reporter& reporter) {
    const FileFormat* format = formatForPath(path);
    const ReadFunction& read = format && format->read ? format->read : fallback();
    if (!read) {
        reporter.message("このファイルタイプには対応していません。", path, MessageIcon::Error);
        return false;
    }
    result.documents.clear();
    if (!read(path, result, options, reporter)) {
        result.documents.clear();
        return false;
    }
    for (auto& doc : result.documents) doc->contentValid = true;
    if (!result.documents.empty()) result.documents.front()->path = path;
    return !result.documents.empty();
}

bool saveByExtension(CKelodrawDoc& doc, const std::string& path, const SaveOptions& options,
                     Reporter& reporter) {
    const FileFormat* format = formatForPath(path);
    if (!format || !format->write) {
        reporter.message("形式を判別出来ませんでした(" + path + ")", "KELO", MessageIcon::Error);
        return false;
    }
    return format->write(doc, path, options, reporter);
}

} // namespace kelo
