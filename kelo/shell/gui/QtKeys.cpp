#include "kelo/shell/gui/QtKeys.h"

#include <QKeyEvent>

namespace kelo {
namespace {

struct KeyPair {
    int code;      // virtual-key code
    int qtKey;     // Qt::Key
    bool keypad;   // with Qt::KeypadModifier
};

// Codes 48–57 (digits), 65–90 (letters), 96–105 (keypad digits) and
// 112–135 (F1–F24) follow in runs and are handled by ranges below.
constexpr KeyPair kPairs[] = {
    {vk::kBack, Qt::Key_Backspace, false},
    {vk::kTab, Qt::Key_Tab, false},
    {12, Qt::Key_Clear, false},
    {vk::kReturn, Qt::Key_Return, false},
    {vk::kReturn, Qt::Key_Enter, true},
    {vk::kShift, Qt::Key_Shift, false},
    {vk::kControl, Qt::Key_Control, false},
    {vk::kAlt, Qt::Key_Alt, false},
    {vk::kPause, Qt::Key_Pause, false},
    {vk::kCapital, Qt::Key_CapsLock, false},
    {vk::kKana, Qt::Key_Hiragana_Katakana, false},
    {vk::kConvert, Qt::Key_Henkan, false},
    {vk::kEscape, Qt::Key_Escape, false},
    {vk::kNonConvert, Qt::Key_Muhenkan, false},
    {vk::kSpace, Qt::Key_Space, false},
    {vk::kPageUp, Qt::Key_PageUp, false},
    {vk::kPageDown, Qt::Key_PageDown, false},
    {vk::kEnd, Qt::Key_End, false},
    {vk::kHome, Qt::Key_Home, false},
    {vk::kLeft, Qt::Key_Left, false},
    {vk::kUp, Qt::Key_Up, false},
    {vk::kRight, Qt::Key_Right, false},
    {vk::kDown, Qt::Key_Down, false},
    {44, Qt::Key_Print, false},
    {vk::kInsert, Qt::Key_Insert, false},
    {vk::kDelete, Qt::Key_Delete, false},
    {vk::kWinLeft, Qt::Key_Super_L, false},
    {vk::kWinRight, Qt::Key_Super_R, false},
    {vk::kApps, Qt::Key_Menu, false},
    {vk::kMultiply, Qt::Key_Asterisk, true},
    {vk::kAdd, Qt::Key_Plus, true},
    {vk::kSeparator, Qt::Key_Comma, true},
    {vk::kSubtract, Qt::Key_Minus, true},
    {vk::kDecimal, Qt::Key_Period, true},
    {vk::kDivide, Qt::Key_Slash, true},
    {144, Qt::Key_NumLock, false},
    {145, Qt::Key_ScrollLock, false},
    {vk::kNumpadEqual, Qt::Key_Equal, true},
    {186, Qt::Key_Colon, false},
    {187, Qt::Key_Semicolon, false},
    {188, Qt::Key_Comma, false},
    {189, Qt::Key_Minus, false},
    {190, Qt::Key_Period, false},
    {191, Qt::Key_Slash, false},
    {192, Qt::Key_At, false},
    {219, Qt::Key_BracketLeft, false},
    {220, Qt::Key_Backslash, false},
    {221, Qt::Key_BracketRight, false},
    {222, Qt::Key_AsciiCircum, false},
    {223, Qt::Key_Underscore, false},
};

constexpr int kFunctionKeys = 24;  // F1–F24: codes 112–135

int codeOf(int qtKey, bool keypad) {
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)
        return (keypad ? vk::kNumpad0 : vk::kDigit0) + (qtKey - Qt::Key_0);
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) return vk::kLetterA + (qtKey - Qt::Key_A);
    if (qtKey >= Qt::Key_F1 && qtKey < Qt::Key_F1 + kFunctionKeys) return vk::kF1 + (qtKey - Qt::Key_F1);
    if (qtKey == Qt::Key_Backtab) qtKey = Qt::Key_Tab;  // Shift+Tab arrives as its own key
    for (const KeyPair& p : kPairs)
        if (p.qtKey == qtKey && p.keypad == keypad) return p.code;
    if (keypad)  // a keypad key that has no code of its own (arrows, Home, … with Num Lock off)
        for (const KeyPair& p : kPairs)
            if (p.qtKey == qtKey) return p.code;
    return 0;
}

} // namespace

KeyWord keyWordFromQt(int qtKey, Qt::KeyboardModifiers modifiers) {
    const int code = codeOf(qtKey, modifiers.testFlag(Qt::KeypadModifier));
    if (code == 0) return 0;
    KeyWord mods = 0;
    if (modifiers.testFlag(Qt::ShiftModifier)) mods |= kKeyShift;
    if (modifiers.testFlag(Qt::ControlModifier)) mods |= kKeyCtrl;
    if (modifiers.testFlag(Qt::AltModifier)) mods |= kKeyAlt;
    return keyWord(code, mods);
}

KeyWord keyWordFromEvent(const QKeyEvent& event) { return keyWordFromQt(event.key(), event.modifiers()); }

QKeySequence keySequence(KeyWord key) {
    const int code = keyCode(key);
    if (key == 0 || code == 0) return {};
    int qtKey = 0;
    bool keypad = false;
    if (code >= vk::kDigit0 && code <= vk::kDigit0 + 9) {
        qtKey = Qt::Key_0 + (code - vk::kDigit0);
    } else if (code >= vk::kNumpad0 && code <= vk::kNumpad0 + 9) {
        qtKey = Qt::Key_0 + (code - vk::kNumpad0);
        keypad = true;
    } else if (code >= vk::kLetterA && code < vk::kLetterA + 26) {
        qtKey = Qt::Key_A + (code - vk::kLetterA);
    } else if (code >= vk::kF1 && code < vk::kF1 + kFunctionKeys) {
        qtKey = Qt::Key_F1 + (code - vk::kF1);
    } else {
        for (const KeyPair& p : kPairs)
            if (p.code == code) {  // the first pair of a code is its main key
                qtKey = p.qtKey;
                keypad = p.keypad;
                break;
            }
    }
    if (qtKey == 0) return {};
    Qt::KeyboardModifiers mods;
    if (key & kKeyShift) mods |= Qt::ShiftModifier;
    if (key & kKeyCtrl) mods |= Qt::ControlModifier;
    if (key & kKeyAlt) mods |= Qt::AltModifier;
    if (keypad) mods |= Qt::KeypadModifier;
    return QKeySequence(QKeyCombination(mods, Qt::Key(qtKey)));
}

} // namespace kelo
