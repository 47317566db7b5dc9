#pragma once
// Shortcuts that run a function: a desktop launcher (".desktop" file) whose
// Exec line starts the program with "/KEYWORD:option", which a running
// magnifier receives from the second start.
#include <string>

#include "vistrel/FunctionTable.h"

namespace vistrel {

inline constexpr const char* kShortcutCreated = "ショートカットを正常に作成しました。";
inline constexpr const char* kShortcutFailed = "ショートカット作成に失敗しました。";

// One argument of an Exec line, quoted and escaped as launchers read it.
std::string execArgument(const std::string& arg);

// The launcher's text for starting `program` with the call.
std::string desktopEntryText(const std::string& program, const FunctionCall& call);

// Writes the launcher to `path` (made executable, as desktops want for
// launchers they trust). False when the file could not be written.
bool writeDesktopShortcut(const std::string& path, const std::string& program, const FunctionCall& call);

} // namespace vistrel
