#pragma once
// The tools a user chooses (0–18), in the order of the edit toolbar: each
// with its command name (also the name of its icon and of its shortcut key)
// and its caption. The edit toolbar and the main window's tool commands both
// read this one table.
#include <span>

namespace kelo {

struct ToolInfo {
    int tool;             // ToolId
    const char* name;     // "ID_NORMAL_PEN"
    const char* caption;  // "ペン" (UTF-8)
};

std::span<const ToolInfo> toolTable();

} // namespace kelo
