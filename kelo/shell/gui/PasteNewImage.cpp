// ID_MENU_PASTE_NEW: the clipboard's picture as a new image. An indexed
// picture brings its palette; for any other the dialog
// "新しいウィンドウへ貼り付け" asks which palette of the list it is matched to
// (remembered in "Dialog\ViewPastePaletteSelect" / "m_nSelect").
#include "kelo/shell/gui/MainFrame.h"

#include "kelo/base/SettingsStore.h"
#include "kelo/editing/clipboard/ClipboardPicture.h"
#include "kelo/palette/RegisteredPalettes.h"
#include "kelo/shell/Application.h"
#include "kelo/shell/gui/PasteNewDialog.h"

#include <algorithm>

namespace kelo {

bool MainFrame::pasteNewImage() {
    if (windowLimitReached()) return false;
    ClipboardPicture picture;
    if (!takePicture(picture)) return false;
    std::unique_ptr<CKelodrawDoc> doc;
    if (picture.indexed) {
        doc = documentFromPicture(picture, nullptr);
    } else {
        SettingsStore* store = settings();
        const std::vector<std::string> captions = paletteListCaptions(store);
        constexpr const char* kSection = "Dialog\\ViewPastePaletteSelect";
        const int stored = store ? store->readInt(kSection, "m_nSelect", 0) : 0;
        // A list shorter than the stored position offers its last entry.
        PasteNewDialog dialog(captions, std::clamp(stored, 0, int(captions.size()) - 1), this);
        if (dialog.exec() != QDialog::Accepted) return false;
        const int chosen = dialog.chosen();
        if (store) store->writeInt(kSection, "m_nSelect", chosen);
        Palette palette{};
        if (!paletteListEntry(store, chosen, palette, reporter_)) return false;
        doc = documentFromPicture(picture, &palette);
    }
    return doc && addDocument(std::move(doc)) != nullptr;
}

} // namespace kelo
