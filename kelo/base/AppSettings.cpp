#include "kelo/base/AppSettings.h"

#include "kelo/base/IniStore.h"
#include "kelo/base/OptionTable.h"
#include "kelo/base/UserStore.h"

#include <algorithm>

namespace kelo {
namespace {

using P = AnimationPlayerSettings;
const SettingField<P> kPlayerFields[] = {
    {"m_EnableToolBar", &P::m_EnableToolBar},
    {"m_EnableToolBarSub", &P::m_EnableToolBarSub},
    {"m_EnableStatusBar", &P::m_EnableStatusBar},
    {"m_Enable3DFrame", &P::m_Enable3DFrame},
    {"m_SpeedMin", &P::m_SpeedMin},
    {"m_SpeedMax", &P::m_SpeedMax},
    {"m_ToEditEnable", &P::m_ToEditEnable},
    {"m_btToEditType", &P::m_btToEditType},
    {"m_Tile", &P::m_Tile},
    {"m_BGClear", &P::m_BGClear},
    {"m_MinRoundX", &P::m_MinRoundX},
    {"m_MinRoundY", &P::m_MinRoundY},
};

using F = AnimationFrameWindowSettings;
const SettingField<F> kFrameFields[] = {
    {"m_Enable3DFrame", &F::m_Enable3DFrame},
    {"m_EnableToolBar", &F::m_EnableToolBar},
    {"m_EnableLoadInfo", &F::m_EnableLoadInfo},
    {"m_EnableLoadView", &F::m_EnableLoadView},
    {"m_SelectMode", &F::m_SelectMode},
    {"m_Height", &F::m_Height},
    {"m_SAppWidth", &F::m_SAppWidth},
    {"m_SAppHeight", &F::m_SAppHeight},
    {"m_Header_00", &F::m_Header, 0},
    {"m_Header_01", &F::m_Header, 1},
    {"m_Header_02", &F::m_Header, 2},
    {"m_Header_03", &F::m_Header, 3},
    {"m_Header_04", &F::m_Header, 4},
    {"m_Header_05", &F::m_Header, 5},
    {"m_Header_06", &F::m_Header, 6},
};

using R = FramePropertySettings;
const SettingField<R> kPropertyFields[] = {
    {"m_ShowBG", &R::m_ShowBG},
};

const SettingSection<P> kPlayer{"Dialog\\Anm", kPlayerFields};
const SettingSection<F> kFrames{"Dialog\\AnmFrm", kFrameFields};
const SettingSection<R> kProperties{"Dialog\\AnmPro", kPropertyFields};

using L = LayerWindowSettings;
const SettingField<L> kLayerFields[] = {
    {"enable_toolbar", &L::enable_toolbar},
    {"enable_3d_frame", &L::enable_3d_frame},
    {"m_nOverlapName", &L::m_nOverlapName},
    {"view_width", &L::view_width},
    {"view_height", &L::view_height},
    {"m_AutoUpdateGraph", &L::m_AutoUpdateGraph},
};

using W = PositionWindowSettings;
const SettingField<W> kPositionFields[] = {
    {"enable_toolbar", &W::enable_toolbar},
    {"enable_3d_frame", &W::enable_3d_frame},
    {"enable_rect", &W::enable_rect},
    {"enable_pos_every", &W::enable_pos_every},
    {"enable_pos_frame", &W::enable_pos_frame},
    {"enable_zoom_center", &W::enable_zoom_center},
    {"m_EnableAutoScl", &W::m_EnableAutoScl},
    {"m_EnableNowLayerOnly", &W::m_EnableNowLayerOnly},
};

using C = PaletteWindowSettings;
const SettingField<C> kPaletteFields[] = {
    {"rgb_show_type", &C::rgb_show_type},
    {"rgb_show_hex", &C::rgb_show_hex},
    {"index_show_type", &C::index_show_type},
    {"enable_toolbar", &C::enable_toolbar},
    {"enable_3d_frame", &C::enable_3d_frame},
    {"enable_status", &C::enable_status},
    {"enable_15bit_scrbar", &C::enable_15bit_scrbar},
    {"m_btTopMost", &C::m_btTopMost},
};

const SettingSection<L> kLayer{"Dialog\\Layer", kLayerFields};
const SettingSection<W> kPosition{"Dialog\\Position", kPositionFields};
const SettingSection<C> kPalette{"Dialog\\Palette", kPaletteFields};

} // namespace

void loadAnimationWindowSettings(SettingsStore& store, AnimationWindowSettings& settings) {
    loadSection(store, kPlayer, settings.player);
    loadSection(store, kFrames, settings.frames);
    loadSection(store, kProperties, settings.properties);
    settings.frames.m_Height = std::max(settings.frames.m_Height, kFrameListMinRowHeight);
}

void saveAnimationWindowSettings(SettingsStore& store, const AnimationWindowSettings& settings) {
    saveSection(store, kPlayer, settings.player);
    saveSection(store, kFrames, settings.frames);
    saveSection(store, kProperties, settings.properties);
}

void saveToolWindowSettings(SettingsStore& store, const ToolWindowSettings& settings) {
    saveSection(store, kLayer, settings.layer);
    saveSection(store, kPosition, settings.position);
    saveSection(store, kPalette, settings.palette);
}

void loadToolWindowSettings(SettingsStore& store, ToolWindowSettings& settings) {
    loadSection(store, kLayer, settings.layer);
    loadSection(store, kPosition, settings.position);
    loadSection(store, kPalette, settings.palette);
}

void loadAppSettings(SettingsStore& store, AppSettings& settings) {
    loadAnimationWindowSettings(store, settings.animation);
    loadOptions(store, settings.options);
    settings.inEffect.enable_fullcolor = settings.options.enable_fullcolor;
    settings.inEffect.enable_optdlg_style = settings.options.enable_optdlg_style;
    settings.inEffect.enable_dlgbar_old = settings.options.enable_dlgbar_old;
}

void saveAppSettings(SettingsStore& store, const AppSettings& settings, const ToolWindowSettings& toolWindows) {
    {
        IniStore::WriteBatch batch(&store);
        saveAnimationWindowSettings(store, settings.animation);
        saveOptions(store, settings.options);
        saveToolWindowSettings(store, toolWindows);
    }
    if (auto* user = dynamic_cast<UserStore*>(&store))
        user->flush();
}

} // namespace kelo
