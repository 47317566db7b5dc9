#pragma once
// The one translation between the stored key words of the shortcut table
// (virtual-key code and modifier bits, kelo/shell/ShortcutKeys.h) and Qt's
// keys. Keypad keys carry Qt's keypad modifier; a keypad key without a code
// of its own (Enter, the arrows with Num Lock off) counts as the main key.
// Qt keys the table does not know give 0: they cannot be assigned.
#include "kelo/shell/ShortcutKeys.h"

#include <QKeySequence>

class QKeyEvent;

namespace kelo {

// The key word of a Qt key with its modifiers (0: not a key of the table).
KeyWord keyWordFromQt(int qtKey, Qt::KeyboardModifiers modifiers);
KeyWord keyWordFromEvent(const QKeyEvent& event);
// The Qt key sequence of a key word (empty for 0 and for codes Qt has no key for).
QKeySequence keySequence(KeyWord key);

} // namespace kelo
