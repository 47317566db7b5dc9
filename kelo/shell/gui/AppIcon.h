#pragma once
// The editor's application icon (kelo/shell/gui/icons, made by
// scripts/make-app-icon.py), in every size the desktop may ask for.
#include <QIcon>

namespace kelo {

QIcon applicationIcon();

} // namespace kelo
