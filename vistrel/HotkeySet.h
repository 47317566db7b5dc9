#pragma once
// The registered hotkeys. Loading takes the entries in order and registers
// each combination; the first one the desktop refuses (or that an earlier
// entry already holds) stops the loading with "以下のホットキー登録に失敗しました。
// \r\n%s" (caption "ホットキー登録失敗"), %s the key's display text; the entries
// registered so far stay active. A pressed hotkey runs its entry's function.
#include <optional>
#include <string>
#include <vector>

#include "vistrel/KeyData.h"
#include "vistrel/Platform.h"

namespace kelo {
class Reporter;
}

namespace vistrel {

inline constexpr const char* kHotkeyFailedText = "以下のホットキー登録に失敗しました。\r\n%s";
inline constexpr const char* kHotkeyLoadCaption = "ホットキー登録失敗";
inline constexpr const char* kHotkeyChangeCaption = "ホットキー変更失敗";
inline constexpr const char* kHotkeyExistsText = "このキーの組み合わせは、既に存在しています。";

// The failure text for one key.
std::string hotkeyFailedMessage(const HotkeyEntry& entry);

class HotkeySet {
public:
    explicit HotkeySet(HotkeyAccess& keys) : keys_(keys) {}
    ~HotkeySet() { clear(); }
    HotkeySet(const HotkeySet&) = delete;
    HotkeySet& operator=(const HotkeySet&) = delete;

    // Replaces the registered set; returns how many entries are active.
    std::size_t load(const std::vector<HotkeyEntry>& entries, kelo::Reporter& reporter,
                     const char* caption = kHotkeyLoadCaption);
    void clear();
    const std::vector<HotkeyEntry>& active() const { return active_; }

    // The function of a pressed hotkey id.
    std::optional<FunctionCall> callFor(int id) const;

    // For the key-assignment dialog: whether `entry` could be registered next
    // to the entries of `list` other than `exceptIndex`. Reports why not.
    bool canAssign(const std::vector<HotkeyEntry>& list, std::size_t exceptIndex, const HotkeyEntry& entry,
                   kelo::Reporter& reporter);

private:
    static constexpr int kFirstId = 0x4001;
    static constexpr int kProbeId = 0x3FFF;

    HotkeyAccess& keys_;
    std::vector<HotkeyEntry> active_;
};

} // namespace vistrel
