#pragma once
// The editor's shortcut keys. Every command that can carry a key is one row of
// a fixed table of 160 commands (name, command identifier, key). The keys are
// kept in section "Key\Shortcut" of the settings store as integers under the
// command names, so a stored file means the same key on every platform.
//
// A key word is 16 bits: the low byte is the virtual-key code (the numbering
// of the key-name table below: 65–90 letters, 112–126 F1–F15, 37–40 arrows,
// …), the high byte the modifiers (0x01 Shift, 0x02 Ctrl, 0x04 Alt); 0 is no
// key. The toolkit's keys are translated to and from these codes in one table
// (kelo/shell/gui/QtKeys.h).
//
// The main window applies the table to its commands by name (CommandRegistry),
// and the shortcut-key dialog edits it with the rule of assignKey().
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace kelo {

class Reporter;
class SettingsStore;

using KeyWord = std::uint16_t;

inline constexpr KeyWord kKeyShift = 0x0100;
inline constexpr KeyWord kKeyCtrl = 0x0200;
inline constexpr KeyWord kKeyAlt = 0x0400;

// Virtual-key codes the editor names in its code (the stored values).
namespace vk {
inline constexpr int kBack = 8, kTab = 9, kReturn = 13, kShift = 16, kControl = 17, kAlt = 18, kPause = 19,
                     kCapital = 20, kKana = 21, kConvert = 25, kEscape = 27, kNonConvert = 29, kSpace = 32,
                     kPageUp = 33, kPageDown = 34, kEnd = 35, kHome = 36, kLeft = 37, kUp = 38, kRight = 39,
                     kDown = 40, kInsert = 45, kDelete = 46, kDigit0 = 48, kLetterA = 65, kWinLeft = 91,
                     kWinRight = 92, kApps = 93, kNumpad0 = 96, kMultiply = 106, kAdd = 107, kSeparator = 108,
                     kSubtract = 109, kDecimal = 110, kDivide = 111, kF1 = 112, kNumpadEqual = 146;
} // namespace vk

constexpr KeyWord keyWord(int code, KeyWord modifiers = 0) { return KeyWord(modifiers | (code & 0xFF)); }
constexpr int keyCode(KeyWord key) { return key & 0xFF; }

// The key-name table: 256 texts, each the code right-aligned in three
// characters, a colon and the name (" 65:A", "112:F1", " 10:").
const std::array<std::string, 256>& keyNameTable();
// The name part of a code's entry (the text after its fourth character; may be empty).
std::string_view keyName(int code);
// "Ctrl+" "Shift+" "Alt+" (in that order, as held) and the key's name, or
// "Unknown[%d]" with the code when it has no name; empty for key 0.
std::string keyText(KeyWord key);

// One row of the command table.
struct ShortcutCommand {
    const char* name;        // the command's symbolic name, also the stored value name
    std::uint16_t id;        // the command identifier
    KeyWord defaultKey;      // the built-in key (0: none)
};

class CAccelKey {
public:
    static constexpr int kRows = 160;
    static constexpr const char* kSection = "Key\\Shortcut";
    // The command identifiers of the table: kFirstId + row.
    static constexpr std::uint16_t kFirstId = 40000;

    // Every row with its built-in key.
    CAccelKey();

    static const std::array<ShortcutCommand, kRows>& table();

    int count() const { return kRows; }
    const char* name(int row) const { return table()[std::size_t(row)].name; }
    std::uint16_t id(int row) const { return table()[std::size_t(row)].id; }
    KeyWord key(int row) const { return keys_[std::size_t(row)]; }
    void setKey(int row, KeyWord key) { keys_[std::size_t(row)] = key; }

    // The row of a command identifier, a command name, or the first row whose
    // key equals `key`; −1 when there is none (and for key 0).
    int findById(std::uint16_t id) const;
    int findByName(std::string_view name) const;
    int findByKey(KeyWord key) const;

    // Each row's value in "Key\Shortcut", with the built-in key as default.
    void load(SettingsStore& store);
    // Writes every row's key under its name.
    void save(SettingsStore& store) const;

    // The dialog's backup: a copy of every key, taken when it opens and
    // written back when it is cancelled. Recovering without a backup reports
    // "error:void CAccelKey::BackupRecover()" and changes nothing.
    void backup();
    bool recover(Reporter& reporter);
    bool hasBackup() const { return hasBackup_; }

private:
    std::array<KeyWord, kRows> keys_{};
    std::array<KeyWord, kRows> backup_{};
    bool hasBackup_ = false;
};

// A menu caption with its key: the caption cut at its first tab, then a tab
// and the key text when the command has a key.
std::string menuCaption(std::string_view caption, KeyWord key);
// A line of the dialog's command tree: the caption cut at its first "(" (or,
// without one, at its first tab), then "　　　　[ " key text " ]" when the
// command has a key.
std::string treeCaption(std::string_view caption, KeyWord key);

// What a key press in the shortcut-key dialog does to the selected row.
enum class KeyAssignResult {
    Changed,      // the row has the key now
    Unchanged,    // the row had that key already: nothing changes, nothing is said
    Conflict,     // another row has it: nothing changes, conflictMessage() is shown
    NotACommand,  // the selected line is no row of the table: kNotSettableMessage
    Ignored,      // Shift, Ctrl or Alt alone
};

struct KeyAssignment {
    KeyAssignResult result;
    int otherRow = -1;  // the row that has the key (Conflict)
};

// `row` is −1 for a line that is no command of the table.
KeyAssignment assignKey(CAccelKey& keys, int row, KeyWord key);

// "そのキーは、\n[ %s ]\nで既に使用されています。" with the other command's caption.
std::string conflictMessage(std::string_view caption);
inline constexpr const char* kNotSettableMessage = "この項目は設定出来ません。";
inline constexpr const char* kBackupRecoverError = "error:void CAccelKey::BackupRecover()";

} // namespace kelo
