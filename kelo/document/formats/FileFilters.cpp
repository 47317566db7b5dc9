#include "kelo/document/formats/FileFilters.h"

#include "kelo/document/FileDispatch.h"

namespace kelo {
namespace {

const FileTypeFilter kBmp{"標準ﾋﾞｯﾄﾏｯﾌﾟﾌｧｲﾙ (*.bmp)", "*.bmp"};
const FileTypeFilter kPng{"PNG形式 (*.png)", "*.png"};
const FileTypeFilter kGif{"GIF形式 (*.gif)", "*.gif"};
const FileTypeFilter kMag{"MAG形式 (*.mag)", "*.mag"};
const FileTypeFilter kIco{"ｱｲｺﾝ形式 (*.ico)", "*.ico"};
const FileTypeFilter kKel{"KELO形式 (*.kel)", "*.kel"};
const FileTypeFilter kAll{"全てのﾌｧｲﾙ (*.*)", "*.*"};

// The save-as types in order, with the extension of each.
const char* const kSaveAsExtensions[] = {".bmp", ".png", ".gif", ".ico", ".kel"};

int typeOfExtension(const std::string& ext) {
    for (int i = 0; i < 5; ++i)
        if (ext == kSaveAsExtensions[i]) return i + 1;
    return 0;
}

} // namespace

std::vector<FileTypeFilter> openDialogFilters(const std::vector<FileTypeFilter>& extraTypes) {
    const std::vector<FileTypeFilter> builtIn = {kBmp, kPng, kGif, kMag, kIco, kKel};
    FileTypeFilter every{"全ての画像ﾌｧｲﾙ ", ""};
    for (const auto* list : {&builtIn, &extraTypes})
        for (const FileTypeFilter& f : *list) every.patterns += (every.patterns.empty() ? "" : ";") + f.patterns;
    std::vector<FileTypeFilter> out = {every};
    out.insert(out.end(), builtIn.begin(), builtIn.end());
    out.insert(out.end(), extraTypes.begin(), extraTypes.end());
    out.push_back(kAll);
    return out;
}

const std::vector<FileTypeFilter>& saveAsDialogFilters() {
    static const std::vector<FileTypeFilter> filters = {kBmp, kPng, kGif, kIco, kKel, kAll};
    return filters;
}

const std::vector<FileTypeFilter>& layerSaveFilters() {
    static const std::vector<FileTypeFilter> filters = {kBmp, kPng, kAll};
    return filters;
}

std::string filterString(const std::vector<FileTypeFilter>& filters) {
    std::string s;
    for (const FileTypeFilter& f : filters) s += f.description + "|" + f.patterns + "|";
    return s + "|";
}

int saveAsType(const std::string& documentPath, const std::string& storedExtension) {
    if (const int type = typeOfExtension(fileExtension(documentPath))) return type;
    std::string stored = storedExtension;
    if (!stored.empty() && stored[0] != '.') stored = "." + stored;
    for (char& c : stored) c = char(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    if (const int type = typeOfExtension(stored)) return type;
    return 1;
}

SaveAsBoxes saveAsBoxes(int type) {
    SaveAsBoxes boxes;
    boxes.colourKey = type == 2 || type == 3 || type == 4;
    boxes.sixteenColours = type >= 1 && type <= 4;
    return boxes;
}

} // namespace kelo
