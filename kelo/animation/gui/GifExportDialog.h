#pragma once
// ID_FILE_GIF_AS: the export dialog "エクスポート - GIF形式　各種設定" (the PNG
// export's controls without the interlace group) with the GIF writer.
#include <QWidget>

namespace kelo {

class CKelodrawDoc;
class Reporter;
class SettingsStore;

// Shows the dialog for `doc`; after a successful export the choices are
// kept in the store ("m_nSaveType", "m_nTransType", "m_nColorType").
bool runGifExportDialog(QWidget* parent, const CKelodrawDoc& doc, int backgroundIndex, SettingsStore* store,
                        Reporter& reporter);

} // namespace kelo
