#pragma once
// The keys of the layer, position and palette windows that the application
// writes at exit (the windows read them themselves when they are created).
// Field names are the stored key names; the main frame fills these from the
// windows' state.
#include "kelo/base/SettingsTable.h"

#include <cstdint>

namespace kelo {

// "Dialog\Layer"
struct LayerWindowSettings {
    bool enable_toolbar{true};
    bool enable_3d_frame{true};
    std::int32_t m_nOverlapName{0};
    std::int32_t view_width{0};
    std::int32_t view_height{0};
    bool m_AutoUpdateGraph{true};
};

// "Dialog\Position"
struct PositionWindowSettings {
    bool enable_toolbar{true};
    bool enable_3d_frame{true};
    bool enable_rect{false};
    bool enable_pos_every{false};
    bool enable_pos_frame{true};
    bool enable_zoom_center{true};
    bool m_EnableAutoScl{true};
    bool m_EnableNowLayerOnly{false};
};

// "Dialog\Palette"
struct PaletteWindowSettings {
    std::int32_t rgb_show_type{0};
    std::int32_t rgb_show_hex{0};
    std::int32_t index_show_type{0};
    bool enable_toolbar{true};
    bool enable_3d_frame{true};
    bool enable_status{true};
    bool enable_15bit_scrbar{false};
    bool m_btTopMost{false};
};

struct ToolWindowSettings {
    LayerWindowSettings layer;
    PositionWindowSettings position;
    PaletteWindowSettings palette;
};

// Writes "Dialog\Layer", "Dialog\Position", "Dialog\Palette" in that order.
void saveToolWindowSettings(SettingsStore& store, const ToolWindowSettings& settings);
// Reads them back (for the windows and for tests); current values are the defaults.
void loadToolWindowSettings(SettingsStore& store, ToolWindowSettings& settings);

} // namespace kelo
