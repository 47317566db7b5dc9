#pragma once
// The options dialog as data: its pages, which key of section "Option" each
// control shows, the kind of value and its range. The dialog
// (kelo/shell/gui/OptionsDialog) builds one control per item and changes the
// options through setOption/setOptionText, which keep every value within its
// item's range and the field's stored width, apply the linked keys (equal
// width and height) and write each changed key to the store at once.
//
// Keys the dialog does not show are listed with the reason
// (optionsOffPages): values the program remembers by itself and the tool
// settings that the bars set. A new key of the option table must go on a
// page or into that list (the tests check it).
#include "kelo/base/Options.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kelo {

class SettingsStore;

enum class OptionKind {
    Flag,    // a check box; 0 or 1
    Choice,  // a list; the value is the index of the caption
    Number,  // a number from minimum to maximum
    Colour,  // 0x00BBGGRR
    Folder,  // a folder name; empty = the program's folder
};

struct OptionItem {
    const char* key;
    OptionKind kind;
    const char* caption;  // UTF-8
    int minimum = 0;      // Number
    int maximum = 1;
    std::vector<const char*> choices{};  // Choice
    const char* unit = nullptr;          // shown after a Number
    // The value is read at start-up only: a change applies at the next start.
    bool nextStart = false;
};

struct OptionPage {
    const char* title;
    std::vector<OptionItem> items;
};

struct OffPageOption {
    const char* key;
    const char* reason;
};

const std::vector<OptionPage>& optionPages();
const std::vector<OffPageOption>& optionsOffPages();
const OptionItem* findOptionItem(std::string_view key);

// The text shown after a caption of an option that applies at the next start.
inline constexpr const char* kNextStartNote = "（次回の起動から有効）";
// Shown in an empty folder field.
inline constexpr const char* kDefaultFolderNote = "空欄のときはプログラムのフォルダ";

// The number behind a Flag, Choice, Number or Colour item (flags 0 or 1).
std::int32_t optionValue(const Options& options, std::string_view key);
std::string optionText(const Options& options, std::string_view key);

// Sets an option from the dialog: a Number is held to its range, a Choice to
// its list, a flag becomes 0 or 1. With enable_grid_vsame a large-grid width
// or height sets the other too, with enable_eunit_vsame the same for the edit
// unit. Returns the keys that changed (empty when none); each is written to
// `store` when one is given.
std::vector<std::string> setOption(Options& options, std::string_view key, std::int32_t value,
                                   SettingsStore* store);
std::vector<std::string> setOptionText(Options& options, std::string_view key, const std::string& text,
                                       SettingsStore* store);

// The page the dialog opens with (m_nOptionCurSel held to the pages), and the
// page it remembers.
int optionStartPage(const Options& options);
std::vector<std::string> setOptionPage(Options& options, int page, SettingsStore* store);

} // namespace kelo
