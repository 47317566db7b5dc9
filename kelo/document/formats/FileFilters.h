#pragma once
// The type lists of the open and save dialogs, the type the save-as dialog
// preselects and the check boxes it offers for each type. Plain data: the
// file dialogs turn each entry into a filter of their own.
#include <string>
#include <vector>

namespace kelo {

// One entry of a dialog's type list: "標準ﾋﾞｯﾄﾏｯﾌﾟﾌｧｲﾙ (*.bmp)" with "*.bmp".
// Patterns are separated by ";".
struct FileTypeFilter {
    std::string description;
    std::string patterns;
    friend bool operator==(const FileTypeFilter&, const FileTypeFilter&) = default;
};

// The open dialog: every image type at once (the built-in patterns and
// `extraTypes`' patterns), each built-in type, each of `extraTypes` (the
// reader plug-ins'), then every file.
std::vector<FileTypeFilter> openDialogFilters(const std::vector<FileTypeFilter>& extraTypes);

// The save-as dialog: BMP, PNG, GIF, icon, native, every file (types 1 … 6).
const std::vector<FileTypeFilter>& saveAsDialogFilters();

// The per-layer saves: BMP, PNG, every file.
const std::vector<FileTypeFilter>& layerSaveFilters();

// The list written the Windows way: "description|patterns|…||".
std::string filterString(const std::vector<FileTypeFilter>& filters);

// The save-as type (1 ".bmp", 2 ".png", 3 ".gif", 4 ".ico", 5 ".kel") of
// the document's file, else of `storedExtension` (the last one chosen,
// "m_SaveAsExt"), else 1.
int saveAsType(const std::string& documentPath, const std::string& storedExtension);

// The check boxes of the save-as dialog for a type: "背景色（パレット右クリック）を
// 透過させる(&T)" (the colour key flag) for PNG, GIF and icon; "16色で保存する(&H)"
// (the 16-colour flag) for BMP, PNG, GIF and icon; neither for the rest.
struct SaveAsBoxes {
    bool colourKey = false;
    bool sixteenColours = false;
};
SaveAsBoxes saveAsBoxes(int type);

} // namespace kelo
