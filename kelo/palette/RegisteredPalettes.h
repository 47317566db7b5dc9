#pragma once
// The registered palettes: palette files (.pal) the user lists in the dialog
// "パレット登録・編集", which then follow the seven built-in palettes in the
// palette list of the New-file dialog, the palette window's "新規作成" and the
// dialog "新しいウィンドウへ貼り付け" (list position 7 + k is registered
// palette k).
//
// Kept in the settings store under "Dialog\PaletteRegist": "count" (0 when
// missing), then for i = 0 … count − 1 the strings "path_%03d" (the file's
// full path) and "title_%03d" (the caption in the lists). At most 32.
#include "kelo/document/palette/Palette.h"

#include <string>
#include <vector>

namespace kelo {

class Reporter;
class SettingsStore;

inline constexpr int kMaxRegisteredPalettes = 32;
inline constexpr const char* kPaletteRegistSection = "Dialog\\PaletteRegist";

struct RegisteredPalette {
    std::string path;   // UTF-8
    std::string title;  // UTF-8
    friend bool operator==(const RegisteredPalette&, const RegisteredPalette&) = default;
};

// The stored list (a count beyond 32 is read as 32; none without a store).
std::vector<RegisteredPalette> loadRegisteredPalettes(SettingsStore* store);
// The count, then every path and title.
void saveRegisteredPalettes(SettingsStore* store, const std::vector<RegisteredPalette>& list);

// ---- the rules of the dialog "パレット登録・編集" ----
// "新規登録(&N)": false after "これ以上登録する事は出来ません" when 32 are listed.
bool mayRegisterAnother(const std::vector<RegisteredPalette>& list, Reporter& reporter);
// The edit dialog's OK: both fields must hold something, else
// "何か入力して下さい（どちらかが空白です）".
bool acceptRegistration(const RegisteredPalette& entry, Reporter& reporter);
// "削除(&D)" of entry `index`: removes it and returns the entry to select
// (the one now at that position, or the new last one; −1 when none is left).
int removeRegistration(std::vector<RegisteredPalette>& list, int index);

// Registered palette `k` read into `palette`: an index beyond the list, or a
// file that cannot be opened, shows "登録ファイルを読み込めませんでした"; a file
// without the palette file header "ファイルが壊れています。"; either way false
// and `palette` unchanged. A short file leaves the entries it lacks as they were.
bool loadRegisteredPalette(SettingsStore* store, int k, Palette& palette, Reporter& reporter);

// ---- the palette list ----
// The captions: the seven built-in palettes, then the registered titles.
std::vector<std::string> paletteListCaptions(SettingsStore* store);
// Fills `palette` with list entry `position` (see loadRegisteredPalette for
// the registered ones). False after the message of a failed load or for a
// position beyond the list.
bool paletteListEntry(SettingsStore* store, int position, Palette& palette, Reporter& reporter);

} // namespace kelo
