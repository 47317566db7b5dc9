#pragma once
// Settings of the animation windows that the application reads at start-up
// and writes at exit: the player ("Dialog\Anm"), the frame window
// ("Dialog\AnmFrm") and the frame properties window ("Dialog\AnmPro").
// Field names are the stored key names.
#include "kelo/base/SettingsTable.h"

#include <array>
#include <cstdint>

namespace kelo {

// "Dialog\Anm"
struct AnimationPlayerSettings {
    bool m_EnableToolBar{true};
    bool m_EnableToolBarSub{true};
    bool m_EnableStatusBar{true};
    bool m_Enable3DFrame{true};
    std::int32_t m_SpeedMin{10};    // speed scroll bar range, percent
    std::int32_t m_SpeedMax{400};
    bool m_ToEditEnable{false};     // reflect the shown frame in its image window
    std::uint8_t m_btToEditType{0}; // 0 centre the frame, 1 keep the previous frame's position
    bool m_Tile{false};
    bool m_BGClear{true};
    std::int32_t m_MinRoundX{3};    // least repetitions across and down in tile view
    std::int32_t m_MinRoundY{3};
};

// "Dialog\AnmFrm"
inline constexpr int kFrameListMinRowHeight = 24;
struct AnimationFrameWindowSettings {
    bool m_Enable3DFrame{true};
    bool m_EnableToolBar{true};
    bool m_EnableLoadInfo{true};    // report the result of loading an animation file
    bool m_EnableLoadView{true};    // open the frames' source images when needed
    std::int32_t m_SelectMode{0};   // capture: 0 first frame's size, 1 preset size, 2 every frame dragged
    std::int32_t m_Height{kFrameListMinRowHeight};  // row height of the frame list
    std::int32_t m_SAppWidth{32};   // preset capture size
    std::int32_t m_SAppHeight{32};
    // Column widths of the frame list: "No.", "縮小画像", "画像", "参照座標", "ｻｲｽﾞ", "表示座標", "ﾃﾞｨﾚｲ".
    std::array<std::int32_t, kSettingArraySize> m_Header{36, 48, 100, 64, 64, 64, 48};
};

// "Dialog\AnmPro"
struct FramePropertySettings {
    bool m_ShowBG{true};
};

struct AnimationWindowSettings {
    AnimationPlayerSettings player;
    AnimationFrameWindowSettings frames;
    FramePropertySettings properties;
};

// Reads the three sections (in the order above) with the current values as
// defaults; a frame-list row height below 24 becomes 24.
void loadAnimationWindowSettings(SettingsStore& store, AnimationWindowSettings& settings);
void saveAnimationWindowSettings(SettingsStore& store, const AnimationWindowSettings& settings);

} // namespace kelo
