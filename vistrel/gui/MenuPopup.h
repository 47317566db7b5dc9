#pragma once
// A user-defined menu (MenuFile.h) as a popup: submenus, separators, disabled
// items, the default item in bold and check marks by the current settings.
#include <QPoint>

#include <optional>
#include <vector>

#include "vistrel/FunctionTable.h"
#include "vistrel/LupeSettings.h"
#include "vistrel/MenuFile.h"

class QMenu;

namespace vistrel {

// Fills `menu` with the items.
void buildMenu(QMenu& menu, const std::vector<MenuItem>& items, const LupeSettings& settings);

// Shows the menu at `where` and waits; the chosen item's function, if any.
std::optional<FunctionCall> popupMenu(const std::vector<MenuItem>& items, const LupeSettings& settings, QPoint where);

} // namespace vistrel
