#pragma once
// The file and clipboard commands of the palette window's "ﾊﾟﾚｯﾄ(&C)" and
// "編集(&E)" menus on the bound palette. The window asks for the file names
// and moves the clipboard records; these read and write.
#include "kelo/palette/PaletteOperations.h"

#include <optional>
#include <string>
#include <string_view>

namespace kelo {

class Reporter;

// "開く(&O)" (kind 23): "ファイルを開けませんでした。", "ファイルが壊れています。".
bool openPaletteFile(PaletteOperations& ops, const std::string& path, Reporter& reporter);
// "名前を付けて保存(&S)".
bool savePaletteAs(const PaletteOperations& ops, const std::string& path, Reporter& reporter);

enum class PaletteExport { RgbText, RgbQuadText, Html };
// "R,G,B の順で出力(&O)...", "RGBQUAD型で出力(&R)...", "ﾊﾟﾚｯﾄ情報をHTML形式で出力(&H)...".
bool exportPalette(const PaletteOperations& ops, PaletteExport kind, const std::string& path, Reporter& reporter);
// "RGB値をﾃｷｽﾄﾌｧｲﾙから読み込む(&T)..." (kind 22, the palette replaced as a whole).
bool importPaletteText(PaletteOperations& ops, const std::string& path, Reporter& reporter);

// "コピー(&C)": the record of the selection's walk (all 256 entries without
// a selection); nothing without a document.
std::optional<std::string> copyPaletteEntries(const PaletteOperations& ops);
// "貼り付け(&V)" at `position` (0 from the menu, the entry under the pointer
// from the grid's context menu), kind 7; without a palette record on the
// clipboard "クリップボードにカラーパレットの情報が含まれていません".
bool pastePaletteEntries(PaletteOperations& ops, std::optional<std::string_view> clipboard, int position,
                         Reporter& reporter);

} // namespace kelo
