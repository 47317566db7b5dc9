#include "kelo/animation/export/ExportSettings.h"

#include "kelo/base/SettingsTable.h"

#include <algorithm>

namespace kelo {
namespace {

using A = AviExportSettings;
const SettingField<A> kAviFields[] = {
    {"m_nColorType", &A::m_nColorType}, {"m_bUseTopPalette", &A::m_bUseTopPalette},
    {"m_nBGColor", &A::m_nBGColor},     {"m_BGCustom_R", &A::m_BGCustom_R},
    {"m_BGCustom_G", &A::m_BGCustom_G}, {"m_BGCustom_B", &A::m_BGCustom_B},
    {"m_bInitFrame", &A::m_bInitFrame}, {"m_bLoop", &A::m_bLoop},
    {"m_nLoop", &A::m_nLoop},           {"m_nFPS", &A::m_nFPS},
    {"m_strCodec", &A::m_strCodec},
};
const SettingSection<A> kAvi{"Dialog\\SaveAsAVI", kAviFields};

using G = GifExportSettings;
const SettingField<G> kGifFields[] = {
    {"m_bPaletteUseTopFrame", &G::m_bPaletteUseTopFrame},
    {"m_nLoop", &G::m_nLoop},
    {"m_bLocalPalette", &G::m_bLocalPalette},
    {"m_nBGMode", &G::m_nBGMode},
};
const SettingSection<G> kGif{"Dialog\\SaveAsAnimeGIF", kGifFields};

} // namespace

void normalise(AviExportSettings& s) {
    s.m_nColorType = std::clamp(s.m_nColorType, std::int32_t(kAvi8Bit), std::int32_t(kAvi24Bit));
    s.m_nBGColor = std::clamp(s.m_nBGColor, std::int32_t(kAviWhite), std::int32_t(kAviCustom));
    for (std::int32_t* c : {&s.m_BGCustom_R, &s.m_BGCustom_G, &s.m_BGCustom_B}) *c = std::clamp(*c, 0, 255);
    s.m_nLoop = std::clamp(s.m_nLoop, 1, kMaxExportLoops);
    s.m_nFPS = std::clamp(s.m_nFPS, 1, kMaxAviFps);
}

void normalise(GifExportSettings& s) {
    s.m_nLoop = std::clamp(s.m_nLoop, 0, 65535);
    s.m_nBGMode = std::clamp(s.m_nBGMode, std::int32_t(kGifDisposalNone), std::int32_t(kGifDisposalPrevious));
}

void loadAviExportSettings(SettingsStore* store, AviExportSettings& s) {
    if (store) loadSection(*store, kAvi, s);
    normalise(s);
}

void saveAviExportSettings(SettingsStore* store, const AviExportSettings& s) {
    if (store) saveSection(*store, kAvi, s);
}

void loadGifExportSettings(SettingsStore* store, GifExportSettings& s) {
    if (store) loadSection(*store, kGif, s);
    normalise(s);
}

void saveGifExportSettings(SettingsStore* store, const GifExportSettings& s) {
    if (store) saveSection(*store, kGif, s);
}

} // namespace kelo
