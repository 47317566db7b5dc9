#pragma once
// User-defined menus: ".mnu" profile files in the folder MenuData beside the
// program.
//
//   [Main]  Type = MENU (default) or FUNC
//           FUNC: FuncType (default "None") and FuncOption bind one function
//           MENU: Menu names the section of the root menu
//   [menu]  Default = number of the default item (0: none)
//           Caption001, Type001, SubMenu001, FuncType001, FuncOption001, …
//           items from 1 to the first empty Caption; Type is SUBMENU,
//           SEPARATOR, DISABLE or anything else for a function item;
//           SubMenu names the section of a submenu.
//
// The default item is shown in bold; double clicks run the default item,
// found through default submenus. Before a menu is shown, every function
// item whose function currently has the item's value gets a check mark.
#include <optional>
#include <string>
#include <vector>

#include "vistrel/FunctionTable.h"
#include "vistrel/LupeSettings.h"

namespace kelo {
class ProfileFile;
}

namespace vistrel {

struct MenuItem {
    enum class Type { Function, Submenu, Separator, Disabled };
    std::string caption;  // UTF-8
    Type type = Type::Function;
    bool isDefault = false;
    FunctionCall call;
    std::vector<MenuItem> children;  // a submenu's items
};

struct MenuFile {
    bool direct = false;         // Type FUNC: `call` runs at once
    FunctionCall call;           // the directly bound function
    std::vector<MenuItem> root;  // Type MENU: the root menu's items
};

// Reads a menu file. Text that is not UTF-8 is read as CP932 (files written
// by older tools). A submenu that names one of its own parents is left empty.
MenuFile readMenuFile(const kelo::ProfileFile& file);

// The default item of a menu: the item marked default; when that is a
// submenu, the default item inside it. Null when there is none.
const MenuItem* defaultMenuItem(const std::vector<MenuItem>& items);

// Whether a function item is shown checked for these settings.
bool menuItemChecked(const FunctionCall& call, const LupeSettings& s);

// The four menus and their files, section "Menu" of "Vistrel.ini".
enum class MenuSlot { LupeRight, TrayRight, TrayLeft, System };
struct MenuFileNames {
    std::string lupeRight = "Default.mnu";  // MainRightButton
    std::string trayRight = "AllFunc.mnu";  // TaskRightButton
    std::string trayLeft = "TaskLeft.mnu";  // TaskLeftButton
    std::string system = "System.mnu";      // System
    std::string& operator[](MenuSlot slot);
    const std::string& operator[](MenuSlot slot) const;
    friend bool operator==(const MenuFileNames&, const MenuFileNames&) = default;
};
MenuFileNames readMenuFileNames(const kelo::ProfileFile& ini);
void writeMenuFileNames(kelo::ProfileFile& ini, const MenuFileNames& names);

// Section "Main", key "VersionCheck" (0: no check at start).
int readVersionCheck(const kelo::ProfileFile& ini);
void writeVersionCheck(kelo::ProfileFile& ini, int value);

// Text of a profile file as UTF-8: kept when it is UTF-8, else read as CP932.
std::string profileText(const std::string& bytes);

} // namespace vistrel
