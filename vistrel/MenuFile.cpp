#include "vistrel/MenuFile.h"

#include <cctype>
#include <cstdio>
#include <set>

#include "kelo/base/ProfileFile.h"
#include "kelo/base/TextCodec.h"
#include "vistrel/Operations.h"

namespace vistrel {
namespace {

std::string numbered(const char* key, int n) {
    char name[48];
    std::snprintf(name, sizeof name, "%s%03d", key, n);
    return name;
}

bool isUtf8(const std::string& s) {
    for (std::size_t i = 0; i < s.size();) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        const std::size_t extra = c < 0x80 ? 0 : (c & 0xE0) == 0xC0 ? 1 : (c & 0xF0) == 0xE0 ? 2 : (c & 0xF8) == 0xF0 ? 3 : 9;
        if (extra == 9 || (extra > 0 && i + extra >= s.size())) return false;
        for (std::size_t k = 1; k <= extra; ++k)
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
        i += extra + 1;
    }
    return true;
}

std::vector<MenuItem> readMenu(const kelo::ProfileFile& file, const std::string& section,
                               std::set<std::string>& open) {
    std::vector<MenuItem> items;
    std::string key = section;
    for (char& c : key) c = char(std::tolower(static_cast<unsigned char>(c)));
    if (!open.insert(key).second) return items;  // a submenu that contains itself
    const int defaultItem = file.readInt(section, "Default", 0);
    for (int n = 1;; ++n) {
        const std::string caption = file.readString(section, numbered("Caption", n), "");
        if (caption.empty()) break;
        MenuItem item;
        item.caption = profileText(caption);
        item.isDefault = n == defaultItem;
        const std::string type = file.readString(section, numbered("Type", n), "");
        if (kelo::equalsNoCase(type, "SUBMENU")) {
            item.type = MenuItem::Type::Submenu;
            item.children = readMenu(file, file.readString(section, numbered("SubMenu", n), ""), open);
        } else if (kelo::equalsNoCase(type, "SEPARATOR")) {
            item.type = MenuItem::Type::Separator;
        } else if (kelo::equalsNoCase(type, "DISABLE")) {
            item.type = MenuItem::Type::Disabled;
        } else {
            item.call = parseFunction(file.readString(section, numbered("FuncType", n), ""),
                                      file.readString(section, numbered("FuncOption", n), ""));
        }
        items.push_back(std::move(item));
    }
    open.erase(key);
    return items;
}

bool switchChecked(std::int32_t value, bool on) { return value == kSwitchOff ? !on : on; }

} // namespace

std::string profileText(const std::string& bytes) { return isUtf8(bytes) ? bytes : kelo::cp932ToUtf8(bytes); }

MenuFile readMenuFile(const kelo::ProfileFile& file) {
    MenuFile menu;
    if (kelo::equalsNoCase(file.readString("Main", "Type", "MENU"), "FUNC")) {
        menu.direct = true;
        menu.call = parseFunction(file.readString("Main", "FuncType", "None"), file.readString("Main", "FuncOption", ""));
        return menu;
    }
    std::set<std::string> open;
    menu.root = readMenu(file, file.readString("Main", "Menu", ""), open);
    return menu;
}

const MenuItem* defaultMenuItem(const std::vector<MenuItem>& items) {
    for (const MenuItem& item : items) {
        if (!item.isDefault) continue;
        if (item.type == MenuItem::Type::Submenu) return defaultMenuItem(item.children);
        return item.type == MenuItem::Type::Function ? &item : nullptr;
    }
    return nullptr;
}

bool menuItemChecked(const FunctionCall& call, const LupeSettings& s) {
    const FunctionInfo& f = functionByCode(call.code);
    switch (f.kind()) {
    case kOptionSwitch: return switchChecked(call.value, s.has(switchFlag(f.operation())));
    case kOptionShape: return s.shape == call.value;
    case kOptionNone: return f.operation() == kOpOffsetReset && s.offsetX == 0 && s.offsetY == 0;
    case kOptionSet: {
        const std::int32_t v = call.value;
        switch (f.operation()) {
        case kOpLupeLeftSet: return s.left == v;
        case kOpLupeTopSet: return s.top == v;
        case kOpLupeSizeSet: return s.width == v && s.height == v;
        case kOpLupeWidthSet: return s.width == v;
        case kOpLupeHeightSet: return s.height == v;
        case kOpLineWidthSet: return s.lineWidth == v;
        case kOpLineColorSet: return s.lineColor == std::uint32_t(v);
        case kOpZoomSet: return s.zoomX == v && s.zoomY == v;
        case kOpZoomXSet: return s.zoomX == v;
        case kOpZoomYSet: return s.zoomY == v;
        case kOpOffsetXSet: return s.offsetX == v;
        case kOpOffsetYSet: return s.offsetY == v;
        case kOpTransparencySet: return s.transparency == v;
        case kOpTimerSet: return s.redrawTime == v;
        case kOpAutoHideTimeSet: return s.autoHideTime == v;
        default: return false;
        }
    }
    default: return false;  // adjust items and positions never
    }
}

std::string& MenuFileNames::operator[](MenuSlot slot) {
    switch (slot) {
    case MenuSlot::LupeRight: return lupeRight;
    case MenuSlot::TrayRight: return trayRight;
    case MenuSlot::TrayLeft: return trayLeft;
    case MenuSlot::System: break;
    }
    return system;
}

const std::string& MenuFileNames::operator[](MenuSlot slot) const {
    return const_cast<MenuFileNames&>(*this)[slot];
}

namespace {
struct MenuKey {
    MenuSlot slot;
    const char* key;
};
const MenuKey kMenuKeys[] = {{MenuSlot::LupeRight, "MainRightButton"},
                             {MenuSlot::TrayRight, "TaskRightButton"},
                             {MenuSlot::TrayLeft, "TaskLeftButton"},
                             {MenuSlot::System, "System"}};
} // namespace

MenuFileNames readMenuFileNames(const kelo::ProfileFile& ini) {
    MenuFileNames names;
    for (const MenuKey& k : kMenuKeys) names[k.slot] = ini.readString("Menu", k.key, names[k.slot]);
    return names;
}

void writeMenuFileNames(kelo::ProfileFile& ini, const MenuFileNames& names) {
    for (const MenuKey& k : kMenuKeys) ini.writeString("Menu", k.key, names[k.slot]);
}

int readVersionCheck(const kelo::ProfileFile& ini) { return ini.readInt("Main", "VersionCheck", 0); }
void writeVersionCheck(kelo::ProfileFile& ini, int value) { ini.writeInt("Main", "VersionCheck", value); }

} // namespace vistrel
