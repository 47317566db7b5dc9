#include "kelo/document/NewDocument.h"

#include "kelo/document/palette/NearestColour.h"
#include "kelo/base/SettingsStore.h"

#include <algorithm>

namespace kelo {
namespace {
constexpr const char* kSection = "Dialog\\NewFile";
}

int clampImageSide(int value) { return std::clamp(value, 1, kMaxImageSide); }

NewFileValues loadNewFileValues(SettingsStore* store, int paletteCount) {
    NewFileValues v;
    if (store) {
        v.width = store->readInt(kSection, "v_width", v.width);
        v.height = store->readInt(kSection, "v_height", v.height);
        v.palette = store->readInt(kSection, "m_combo_palette", v.palette);
        v.background = store->readInt(kSection, "m_combo_bgc", v.background);
    }
    v.width = clampImageSide(v.width);
    v.height = clampImageSide(v.height);
    if (v.palette < 0 || v.palette >= paletteCount) v.palette = 0;
    if (v.background != 1) v.background = 0;
    return v;
}

void saveNewFileValues(SettingsStore* store, const NewFileValues& v) {
    if (!store) return;
    store->writeInt(kSection, "v_width", v.width);
    store->writeInt(kSection, "v_height", v.height);
    store->writeInt(kSection, "m_combo_palette", v.palette);
    store->writeInt(kSection, "m_combo_bgc", v.background);
}

std::unique_ptr<CKelodrawDoc> createNewDocument(const NewFileValues& values, const Palette& palette) {
    auto doc = std::make_unique<CKelodrawDoc>();
    const int level = values.background == 1 ? 255 : 0;
    const std::uint8_t fill = NearestColour::search(palette, level, level, level);
    if (!doc->initialise(clampImageSide(values.width), clampImageSide(values.height), palette, fill))
        return nullptr;
    doc->modified = true;
    return doc;
}

} // namespace kelo
