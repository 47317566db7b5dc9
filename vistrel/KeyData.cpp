#include "vistrel/KeyData.h"

#include <cstdio>

#include "kelo/base/ProfileFile.h"
#include "vistrel/LupeSettings.h"
#include "vistrel/VirtualKeys.h"

namespace vistrel {
namespace {

std::string sectionName(int n) {
    char name[16];
    std::snprintf(name, sizeof name, "Key%03d", n);
    return name;
}

std::string hex(unsigned v) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%X", v);
    return text;
}

struct ModifierWord {
    const char* key;
    std::uint8_t bit;
};
const ModifierWord kModifierWords[] = {
    {"KeyMod_Shift", kModShift}, {"KeyMod_Ctrl", kModCtrl}, {"KeyMod_Alt", kModAlt}, {"KeyMod_Win", kModWin}};

} // namespace

std::vector<HotkeyEntry> readKeyData(const kelo::ProfileFile& file) {
    std::vector<HotkeyEntry> entries;
    for (int n = 1; n <= kMaxHotkeySections; ++n) {
        const std::string section = sectionName(n);
        const std::string keyword = file.readString(section, "FuncType", "");
        if (keyword.empty()) break;
        HotkeyEntry e;
        e.call = parseFunction(keyword, file.readString(section, "FuncOption", ""));
        e.keyCode = std::uint8_t(parseStoredNumber(file.readString(section, "KeyCode", "0")).value_or(0));
        std::uint32_t mods = std::uint32_t(parseStoredNumber(file.readString(section, "KeyMod", "0")).value_or(0));
        for (const ModifierWord& w : kModifierWords)
            if (kelo::equalsNoCase(file.readString(section, w.key, ""), "ON")) mods |= w.bit;
        e.modifiers = std::uint8_t(mods & 0x0F);
        entries.push_back(e);
    }
    return entries;
}

void writeKeyData(kelo::ProfileFile& file, const std::vector<HotkeyEntry>& entries) {
    int n = 1;
    for (const HotkeyEntry& e : entries) {
        if (n > kMaxHotkeySections - 1) break;
        const std::string section = sectionName(n++);
        file.removeSection(section);
        // "None" keeps an entry without a function from ending the list.
        const char* keyword = functionByCode(e.call.code).keyword;
        file.writeString(section, "FuncType", *keyword ? keyword : "None");
        file.writeString(section, "FuncOption", optionText(e.call));
        file.writeString(section, "KeyCode", hex(e.keyCode));
        file.writeString(section, "KeyMod", hex(e.modifiers));
    }
    file.removeSection(sectionName(n));
    file.writeString(sectionName(n), "FuncType", "");
    for (int rest = n + 1; rest <= kMaxHotkeySections; ++rest) file.removeSection(sectionName(rest));
}

} // namespace vistrel
