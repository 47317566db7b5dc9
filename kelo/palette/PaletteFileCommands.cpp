#include "kelo/palette/PaletteFileCommands.h"

#include "kelo/base/Reporter.h"
#include "kelo/palette/PaletteClipboard.h"
#include "kelo/palette/PaletteFile.h"
#include "kelo/palette/PaletteText.h"

namespace kelo {

bool openPaletteFile(PaletteOperations& ops, const std::string& path, Reporter& reporter) {
    if (!ops.document()) return false;
    Palette palette = ops.document()->palette;
    switch (readPaletteFile(path, palette)) {
    case PaletteFileRead::NotOpened:
        reporter.message("ファイルを開けませんでした。", path, MessageIcon::Warning);
        return false;
    case PaletteFileRead::Broken:
        reporter.message("ファイルが壊れています。", path, MessageIcon::Warning);
        return false;
    case PaletteFileRead::Read: break;
    }
    return ops.replacePalette(23, palette);
}

bool savePaletteAs(const PaletteOperations& ops, const std::string& path, Reporter& reporter) {
    if (!ops.document()) return false;
    return savePaletteFile(path, ops.document()->palette, reporter);
}

bool exportPalette(const PaletteOperations& ops, PaletteExport kind, const std::string& path, Reporter& reporter) {
    if (!ops.document()) return false;
    const Palette& p = ops.document()->palette;
    const std::string text = kind == PaletteExport::RgbText       ? paletteRgbText(p)
                             : kind == PaletteExport::RgbQuadText ? paletteRgbQuadText(p)
                                                                  : paletteHtml(p);
    return savePaletteText(path, text, reporter);
}

bool importPaletteText(PaletteOperations& ops, const std::string& path, Reporter& reporter) {
    if (!ops.document()) return false;
    Palette palette;
    if (!readPaletteText(path, palette, reporter)) return false;
    return ops.replacePalette(22, palette);
}

std::optional<std::string> copyPaletteEntries(const PaletteOperations& ops) {
    const CKelodrawDoc* doc = ops.document();
    if (!doc) return std::nullopt;
    return makePaletteRecord(doc->palette, doc->paletteState.selected.walk());
}

bool pastePaletteEntries(PaletteOperations& ops, std::optional<std::string_view> clipboard, int position,
                         Reporter& reporter) {
    if (!ops.document()) return false;
    const std::optional<PaletteRecord> record = clipboard ? readPaletteRecord(*clipboard) : std::nullopt;
    if (!record) {
        reporter.message("クリップボードにカラーパレットの情報が含まれていません", "KELO", MessageIcon::Warning);
        return false;
    }
    return ops.pasteEntries(position, record->step, record->colours);
}

} // namespace kelo
