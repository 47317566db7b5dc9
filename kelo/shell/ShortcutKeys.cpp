#include "kelo/shell/ShortcutKeys.h"

#include "kelo/base/Reporter.h"
#include "kelo/base/SettingsStore.h"

#include <cstdio>

namespace kelo {
namespace {

struct Row {
    const char* name;
    KeyWord key;
};

// The command table in its fixed order, with the built-in keys.
constexpr Row kRowTable[CAccelKey::kRows] = {
    {"ID_FILE_NEW", keyWord('N', kKeyCtrl)},
    {"ID_FILE_OPEN", keyWord('O', kKeyCtrl)},
    {"ID_FILE_CLOSE", 0},
    {"ID_FILE_SAVE", keyWord('S', kKeyCtrl)},
    {"ID_FILE_SAVE_AS", 0},
    {"ID_FILE_ALL_SAVE", 0},
    {"ID_FILE_NOWLAYER_SAVE_AS", 0},
    {"ID_FILE_EVERYLAYER_SAVE_AS", 0},
    {"ID_FILE_PNG_AS", keyWord('P', kKeyCtrl | kKeyShift)},
    {"ID_FILE_GIF_AS", 0},
    {"ID_FILE_ICON_AS", 0},
    {"ID_APP_EXIT_DEL_REG", 0},
    {"ID_APP_EXIT", 0},
    {"ID_EDIT_UNDO", keyWord('Z', kKeyCtrl)},
    {"ID_EDIT_REDO", keyWord('Y', kKeyCtrl)},
    {"ID_MENU_CUT", keyWord('X', kKeyCtrl)},
    {"ID_MENU_COPY", keyWord('C', kKeyCtrl)},
    {"ID_MENU_COPY_LAYER_VIEW", keyWord('C', kKeyCtrl | kKeyShift)},
    {"ID_MENU_COPY_LAYER_ALL", 0},
    {"ID_MENU_PASTE2", keyWord('V', kKeyCtrl)},
    {"ID_MENU_PASTE_COLOR_INDEX", keyWord('E', kKeyCtrl)},
    {"ID_MENU_PASTE_FILE", 0},
    {"ID_MENU_PASTE_NEW", keyWord('V', kKeyCtrl | kKeyShift)},
    {"ID_MENU_PASTE_NEW_LAYER", 0},
    {"ID_MENU_DELETE", keyWord(vk::kDelete)},
    {"ID_ENABLE_GRID", 0},
    {"ID_VIEW_TOOLBAR", 0},
    {"ID_SHOW_TOOL", 0},
    {"ID_SHOW_PATTERN", 0},
    {"ID_SHOWOPT", 0},
    {"ID_MENU_SHOW_LAYERBAR", 0},
    {"ID_VIEW_STATUS_BAR", 0},
    {"ID_MENU_SHOW_BAR_INSIDE", 0},
    {"ID_MENU_SHOW_ANIMATION_WINDOW", 0},
    {"ID_MENU_SHOW_ANIMATION_PLAYER", 0},
    {"ID_MENU_SHOW_FRAME_PRORPATY", 0},
    {"ID_SHOWPAL", 0},
    {"ID_MENU_SHOW_POSITION_WINDOW", 0},
    {"ID_MENU_SHOW_LAYER_DLG", 0},
    {"ID_MENU_SHOW_HISTORY", 0},
    {"ID_MENU_BLUR", 0},
    {"ID_MENU_BLUR2", 0},
    {"ID_MENU_EMBOSS", 0},
    {"ID_MENU_EMBOSS2", 0},
    {"ID_MENU_CONTOUR_SEARCH", 0},
    {"ID_MENU_CUSTOM_FILTER", 0},
    {"ID_MENU_SHADOW", 0},
    {"ID_MENU_OUTLINE", 0},
    {"ID_MENU_MOSAIC", 0},
    {"ID_MENU_BUTTON", 0},
    {"ID_MENU_BRIGHT", 0},
    {"ID_MENU_FLIP", 0},
    {"ID_MENU_GRAY", 0},
    {"ID_MENU_TAN", 0},
    {"ID_MENU_SLIDE", 0},
    {"ID_MENU_NUMCHANGE", 0},
    {"ID_MENU_NUMCHANGE_MULTI_TO_ONE", 0},
    {"ID_MENU_RGBCALC", 0},
    {"ID_MENU_SWAP_RG", 0},
    {"ID_MENU_SWAP_BR", 0},
    {"ID_MENU_SWAP_GB", 0},
    {"ID_MENU_DRAW", 0},
    {"ID_MENU_SBGSWAP", 0},
    {"ID_MENU_DRAW_CONT", 0},
    {"ID_MENU_LR_FLIP", 0},
    {"ID_MENU_UD_FLIP", 0},
    {"ID_MENU_ROTATE", 0},
    {"ID_MENU_ROTATE_CONT", 0},
    {"ID_MENU_STRETCH", 0},
    {"ID_MENU_SHIFT", 0},
    {"ID_MENU_MASK", 0},
    {"ID_MENU_SELECT_ALL", keyWord('A', kKeyCtrl)},
    {"ID_MENU_SELECT_ALL_BGEXCEPT", 0},
    {"ID_MENU_SELECT_ALL_BGONLY", 0},
    {"ID_MENU_SELECTED_MOVE_UP", keyWord(vk::kUp)},
    {"ID_MENU_SELECTED_MOVE_DOWN", keyWord(vk::kDown)},
    {"ID_MENU_SELECTED_MOVE_LEFT", keyWord(vk::kLeft)},
    {"ID_MENU_SELECTED_MOVE_RIGHT", keyWord(vk::kRight)},
    {"ID_MENU_SELECTED_CANCEL", keyWord('D', kKeyCtrl)},
    {"ID_MENU_OUT", 0},
    {"ID_MENU_SELECTED_FLIP", 0},
    {"ID_MENU_SELECTED_OUTLINE", 0},
    {"ID_MENU_SELECTED_OUTLINE_INC", 0},
    {"ID_MENU_SELECTED_OUTLINE_DEC", 0},
    {"ID_MENU_SELECT_COLOR_WIN", 0},
    {"ID_MENU_SELECT_COLOR_WIN_NEW", 0},
    {"ID_MENU_SELECTED_SAVE", 0},
    {"ID_MENU_SELECTED_LOAD", 0},
    {"ID_MENU_SELECTED_TEXT_COPY", 0},
    {"ID_MENU_SELECTED_TEXT_COPY_2", 0},
    {"ID_MENU_LAYER_MOVE_UP", keyWord(vk::kF1 + 3)},
    {"ID_MENU_LAYER_MOVE_DOWN", keyWord(vk::kF1 + 4)},
    {"ID_MENU_LAYER_SHOW_NOTHING", 0},
    {"ID_MENU_LAYER_SHOW_ONLY", 0},
    {"ID_MENU_LAYER_UP_ONE", 0},
    {"ID_MENU_LAYER_DOWN_ONE", 0},
    {"ID_MENU_LAYER_SHOW_UP", 0},
    {"ID_MENU_LAYER_SHOW_DOWN", 0},
    {"ID_ZOOM", 0},
    {"ID_HAND", 0},
    {"ID_NORMAL_PEN", 0},
    {"ID_LINE", 0},
    {"ID_BOX", 0},
    {"ID_BOXFILL", 0},
    {"ID_CIRCLE", 0},
    {"ID_CIRCLEFILL", 0},
    {"ID_BEZIER", 0},
    {"ID_EFFECT_PEN", 0},
    {"ID_STRING", 0},
    {"ID_SPRAY", 0},
    {"ID_PAINT", 0},
    {"ID_SELECT_BOX", 0},
    {"ID_SELECT_CIRCLE", 0},
    {"ID_SELECT_FREE", 0},
    {"ID_SELECT_LINE", 0},
    {"ID_SELECT_GET", 0},
    {"ID_SELECT_COLOR", 0},
    {"ID_MENU_ZOOM_1", keyWord('C')},
    {"ID_MENU_ZOOM_2", 0},
    {"ID_MENU_ZOOM_3", 0},
    {"ID_MENU_ZOOM_4", 0},
    {"ID_MENU_ZOOM_6", 0},
    {"ID_MENU_ZOOM_8", 0},
    {"ID_MENU_ZOOM_12", 0},
    {"ID_MENU_ZOOM_16", 0},
    {"ID_MENU_ZOOM_20", 0},
    {"ID_MENU_ZOOM_24", 0},
    {"ID_MENU_ZOOM_32", 0},
    {"ID_MENU_ZOOM_IN", keyWord('Z')},
    {"ID_MENU_ZOOM_OUT", keyWord('X')},
    {"ID_WINDOW_CASCADE", 0},
    {"ID_WINDOW_TILE_HORZ", 0},
    {"ID_WINDOW_ARRANGE", 0},
    {"ID_MENU_ALL_CLOSE", 0},
    {"ID_WINDOW_BACK", keyWord(vk::kF1 + 5)},
    {"ID_WINDOW_NEXT", keyWord(vk::kF1 + 6)},
    {"ID_VIEW_OPTION", 0},
    {"ID_MENU_ACCELKEY", 0},
    {"ID_MENU_GRIDUNIT_0", 0},
    {"ID_MENU_GRIDUNIT_1", 0},
    {"ID_MENU_GRIDUNIT_2", 0},
    {"ID_MENU_GRIDUNIT_3", 0},
    {"ID_MENU_GRIDUNIT_4", 0},
    {"ID_MENU_GRIDUNIT_5", 0},
    {"ID_MENU_GRIDUNIT_6", 0},
    {"ID_MENU_GRIDUNIT_7", 0},
    {"ID_MENU_GRIDUNIT_8", 0},
    {"ID_MENU_GRIDUNIT_9", 0},
    {"ID_MENU_GRIDUNIT_CONFIG", 0},
    {"ID_MENU_SET_OF_SET", 0},
    {"ID_APP_ABOUT", 0},
    {"ID_MENU_HELP", 0},
    {"ID_WINDOW_SCROLL_UP", 0},
    {"ID_WINDOW_SCROLL_DOWN", 0},
    {"ID_WINDOW_SCROLL_LEFT", 0},
    {"ID_WINDOW_SCROLL_RIGHT", 0},
    {"ID_WINDOW_SCROLL_EU_UP", 0},
    {"ID_WINDOW_SCROLL_EU_DOWN", 0},
    {"ID_WINDOW_SCROLL_EU_LEFT", 0},
    {"ID_WINDOW_SCROLL_EU_RIGHT", 0},
};

// The names of the key-name table; every other code has none.
struct Name {
    int code;
    const char* name;
};
constexpr Name kNames[] = {
    {8, "BS"},        {9, "Tab"},        {13, "Enter"},    {16, "Shift"},     {17, "Ctrl"},     {19, "Stop"},
    {20, "Caps"},     {21, "Kana"},      {25, "Xfer"},     {27, "Esc"},       {29, "Nfer"},     {32, "Space"},
    {33, "PageUp"},   {34, "PageDown"},  {35, "End"},      {36, "Home"},      {37, "←"},        {38, "↑"},
    {39, "→"},        {40, "↓"},         {45, "Ins"},      {46, "Del"},       {91, "WinLeft"},  {92, "WinRight"},
    {93, "PopMenu"},  {106, "Num'*'"},   {107, "Num'+'"},  {108, "Num','"},   {109, "Num'-'"},  {110, "Num'.'"},
    {111, "Num'/'"},  {146, "Num'='"},   {186, "':'"},     {187, "';'"},      {188, "','"},     {189, "'-'"},
    {190, "'.'"},     {191, "'/'"},      {192, "'@'"},     {219, "'['"},      {220, "'\\'"},    {221, "']'"},
    {222, "'^'"},     {223, "'_'"},
};

std::array<std::string, 256> buildKeyNames() {
    std::array<std::string, 256> names;
    for (int code = 0; code < 256; ++code) names[std::size_t(code)] = "";
    for (const Name& n : kNames) names[std::size_t(n.code)] = n.name;
    for (int i = 0; i <= 9; ++i) {
        names[std::size_t(vk::kDigit0 + i)] = std::to_string(i);
        names[std::size_t(vk::kNumpad0 + i)] = std::string("Num").append(std::to_string(i));
    }
    for (int i = 0; i < 26; ++i) names[std::size_t(vk::kLetterA + i)] = std::string(1, char('A' + i));
    for (int i = 0; i < 15; ++i) names[std::size_t(vk::kF1 + i)] = std::string("F").append(std::to_string(i + 1));
    std::array<std::string, 256> table;
    for (int code = 0; code < 256; ++code) {
        char head[8];
        std::snprintf(head, sizeof head, "%3d:", code);
        table[std::size_t(code)] = head + names[std::size_t(code)];
    }
    return table;
}

} // namespace

const std::array<std::string, 256>& keyNameTable() {
    static const std::array<std::string, 256> table = buildKeyNames();
    return table;
}

std::string_view keyName(int code) {
    if (code < 0 || code > 255) return {};
    return std::string_view(keyNameTable()[std::size_t(code)]).substr(4);
}

std::string keyText(KeyWord key) {
    if (key == 0) return {};
    std::string text;
    if (key & kKeyCtrl) text += "Ctrl+";
    if (key & kKeyShift) text += "Shift+";
    if (key & kKeyAlt) text += "Alt+";
    const std::string_view name = keyName(keyCode(key));
    if (name.empty())
        text.append("Unknown[").append(std::to_string(keyCode(key))).append("]");
    else
        text += name;
    return text;
}

const std::array<ShortcutCommand, CAccelKey::kRows>& CAccelKey::table() {
    static const std::array<ShortcutCommand, kRows> rows = [] {
        std::array<ShortcutCommand, kRows> t{};
        for (int i = 0; i < kRows; ++i) t[std::size_t(i)] = {kRowTable[i].name, std::uint16_t(kFirstId + i), kRowTable[i].key};
        return t;
    }();
    return rows;
}

CAccelKey::CAccelKey() {
    for (int i = 0; i < kRows; ++i) keys_[std::size_t(i)] = table()[std::size_t(i)].defaultKey;
}

int CAccelKey::findById(std::uint16_t id) const {
    for (int i = 0; i < kRows; ++i)
        if (table()[std::size_t(i)].id == id) return i;
    return -1;
}

int CAccelKey::findByName(std::string_view name) const {
    for (int i = 0; i < kRows; ++i)
        if (name == table()[std::size_t(i)].name) return i;
    return -1;
}

int CAccelKey::findByKey(KeyWord key) const {
    if (key == 0) return -1;
    for (int i = 0; i < kRows; ++i)
        if (keys_[std::size_t(i)] == key) return i;
    return -1;
}

void CAccelKey::load(SettingsStore& store) {
    for (int i = 0; i < kRows; ++i) {
        const ShortcutCommand& row = table()[std::size_t(i)];
        keys_[std::size_t(i)] = KeyWord(store.readInt(kSection, row.name, row.defaultKey) & 0xFFFF);
    }
}

void CAccelKey::save(SettingsStore& store) const {
    for (int i = 0; i < kRows; ++i) store.writeInt(kSection, table()[std::size_t(i)].name, keys_[std::size_t(i)]);
}

void CAccelKey::backup() {
    backup_ = keys_;
    hasBackup_ = true;
}

bool CAccelKey::recover(Reporter& reporter) {
    if (!hasBackup_) {
        reporter.message(kBackupRecoverError, "KELO", MessageIcon::Error);
        return false;
    }
    keys_ = backup_;
    return true;
}

std::string menuCaption(std::string_view caption, KeyWord key) {
    std::string text(caption.substr(0, caption.find('\t')));
    if (key != 0) text.append("\t").append(keyText(key));
    return text;
}

std::string treeCaption(std::string_view caption, KeyWord key) {
    std::size_t cut = caption.find('(');
    if (cut == std::string_view::npos) cut = caption.find('\t');
    std::string text(caption.substr(0, cut));
    if (key != 0) text.append("\u3000\u3000\u3000\u3000[ ").append(keyText(key)).append(" ]");
    return text;
}

KeyAssignment assignKey(CAccelKey& keys, int row, KeyWord key) {
    const int code = keyCode(key);
    if (code == vk::kShift || code == vk::kControl || code == vk::kAlt) return {KeyAssignResult::Ignored};
    const int other = keys.findByKey(key);
    if (other >= 0 && other != row) return {KeyAssignResult::Conflict, other};
    if (row < 0 || row >= keys.count()) return {KeyAssignResult::NotACommand};
    if (keys.key(row) == key) return {KeyAssignResult::Unchanged};
    keys.setKey(row, key);
    return {KeyAssignResult::Changed};
}

std::string conflictMessage(std::string_view caption) {
    return "そのキーは、\n[ " + std::string(caption) + " ]\nで既に使用されています。";
}

} // namespace kelo
