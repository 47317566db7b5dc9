#pragma once
// The editor's own icon set: 16 × 16 pixel-art pictures compiled in as Qt
// resources (kelo/editing/gui/icons, made by scripts/make-icons.py). Each icon
// is named after the command it stands for ("ID_FILE_NEW", "ID_ZOOM", …); the
// tone patterns are "tone_00" … "tone_15" and "tone_invert".
#include <QIcon>

namespace kelo {

// The icon of a name; a null icon when the set has none.
QIcon editorIcon(const char* name);

} // namespace kelo
