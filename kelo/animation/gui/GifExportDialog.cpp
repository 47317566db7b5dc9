#include "kelo/animation/gui/GifExportDialog.h"

#include "kelo/animation/gif/GifExport.h"
#include "kelo/document/gui/ExportDialog.h"

namespace kelo {

bool runGifExportDialog(QWidget* parent, const CKelodrawDoc& doc, int backgroundIndex, SettingsStore* store,
                        Reporter& reporter) {
    const ExportDialog::Kind kind{QString::fromUtf8("エクスポート - GIF形式　各種設定"), false,
                                  QString::fromUtf8("GIF形式 (*.gif)")};
    return runExportDialog(
        parent, kind, loadGifExportSettings(store),
        [&](const std::string& path, const ExportSettings& s) { return exportGif(doc, path, s, backgroundIndex, reporter); },
        [&](const ExportSettings& s) { storeGifExportSettings(store, s); });
}

} // namespace kelo
