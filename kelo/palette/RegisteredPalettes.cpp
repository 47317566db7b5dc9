#include "kelo/palette/RegisteredPalettes.h"

#include "kelo/base/Reporter.h"
#include "kelo/base/SettingsStore.h"
#include "kelo/document/palette/BuiltinPalettes.h"
#include "kelo/palette/PaletteFile.h"

#include <algorithm>
#include <cstdio>

namespace kelo {
namespace {

std::string key(const char* prefix, int i) {
    char text[32];
    std::snprintf(text, sizeof text, "%s_%03d", prefix, i);
    return text;
}

} // namespace

std::vector<RegisteredPalette> loadRegisteredPalettes(SettingsStore* store) {
    std::vector<RegisteredPalette> list;
    if (!store) return list;
    const int count = std::clamp(store->readInt(kPaletteRegistSection, "count", 0), 0, kMaxRegisteredPalettes);
    for (int i = 0; i < count; ++i)
        list.push_back({store->readString(kPaletteRegistSection, key("path", i), ""),
                        store->readString(kPaletteRegistSection, key("title", i), "")});
    return list;
}

void saveRegisteredPalettes(SettingsStore* store, const std::vector<RegisteredPalette>& list) {
    if (!store) return;
    store->writeInt(kPaletteRegistSection, "count", int(list.size()));
    for (int i = 0; i < int(list.size()); ++i) {
        store->writeString(kPaletteRegistSection, key("path", i), list[std::size_t(i)].path);
        store->writeString(kPaletteRegistSection, key("title", i), list[std::size_t(i)].title);
    }
}

bool mayRegisterAnother(const std::vector<RegisteredPalette>& list, Reporter& reporter) {
    if (int(list.size()) < kMaxRegisteredPalettes) return true;
    reporter.message("これ以上登録する事は出来ません", "KELO", MessageIcon::Warning);
    return false;
}

bool acceptRegistration(const RegisteredPalette& entry, Reporter& reporter) {
    if (!entry.path.empty() && !entry.title.empty()) return true;
    reporter.message("何か入力して下さい（どちらかが空白です）", "KELO", MessageIcon::Warning);
    return false;
}

int removeRegistration(std::vector<RegisteredPalette>& list, int index) {
    if (index < 0 || index >= int(list.size())) return -1;
    list.erase(list.begin() + index);
    return list.empty() ? -1 : std::min(index, int(list.size()) - 1);
}

bool loadRegisteredPalette(SettingsStore* store, int k, Palette& palette, Reporter& reporter) {
    const std::vector<RegisteredPalette> list = loadRegisteredPalettes(store);
    Palette read = palette;
    const PaletteFileRead result = k >= 0 && k < int(list.size())
                                       ? readPaletteFile(list[std::size_t(k)].path, read)
                                       : PaletteFileRead::NotOpened;
    if (result == PaletteFileRead::NotOpened) {
        reporter.message("登録ファイルを読み込めませんでした", "KELO", MessageIcon::Warning);
        return false;
    }
    if (result == PaletteFileRead::Broken) {
        reporter.message("ファイルが壊れています。", list[std::size_t(k)].path, MessageIcon::Warning);
        return false;
    }
    palette = read;
    return true;
}

std::vector<std::string> paletteListCaptions(SettingsStore* store) {
    std::vector<std::string> captions = builtinPaletteCaptions();
    for (const RegisteredPalette& p : loadRegisteredPalettes(store)) captions.push_back(p.title);
    return captions;
}

bool paletteListEntry(SettingsStore* store, int position, Palette& palette, Reporter& reporter) {
    if (position >= 0 && position < kBuiltinPaletteCount) return builtinPalette(position, palette);
    return loadRegisteredPalette(store, position - kBuiltinPaletteCount, palette, reporter);
}

} // namespace kelo
