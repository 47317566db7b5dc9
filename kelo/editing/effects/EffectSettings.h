#pragma once
// What the effect and transform dialogs keep in the settings store, each in
// its own section "Dialog\<name>", read when the dialog opens (missing keys
// take the defaults below, values are held to their ranges) and written when
// it is confirmed. Single-precision values (angles, the per-channel operands)
// are stored as the 32-bit pattern of the float, so they come back exactly.
#include "kelo/document/palette/ChannelArithmetic.h"
#include "kelo/editing/effects/EffectCommands.h"

#include <cstdint>

namespace kelo {

class SettingsStore;

std::int32_t floatBits(float value);
float floatFromBits(std::int32_t bits);

struct MosaicDialogSettings {  // Dialog\Mosaic
    int width = 2, height = 2;   // v_width, v_height: 1–4000
    bool same = true;            // m_check: height follows width
};
struct BrightDialogSettings {  // Dialog\Bright
    int percent = 0;  // v_bright: −100–100
};
struct SlideDialogSettings {  // Dialog\Slide
    int slide = 1;     // v_slide: −255–255
    bool loop = true;  // m_loop
};
struct ChannelDialogSettings {  // Dialog\RGBCalc
    ChannelOperations ops;  // m_combo_r/g/b, v_edit_r/g/b (−255–255)
    bool same = false;      // m_check: one operation for all three
};
struct ShadowDialogSettings {  // Dialog\Shadow
    ShadowSettings s;  // m_color 0–5, v_alpha 0–100, v_sx, v_sy −4000–4000
};
struct OutlineDialogSettings {  // Dialog\Outline
    OutlineSettings s;  // m_combo 0–3, v_alpha 1–100, v_width 1–100
};
struct ReplaceDialogSettings {  // Dialog\NumChange
    int before = 0, after = 0;  // v_before, v_after: 0–255
    bool keepOpen = false;      // m_bContinue
};
struct ManyToOneDialogSettings {  // Dialog\NumChangeMtoO
    int after = 0;  // m_nAfterColor
};
struct ButtonDialogSettings {  // Dialog\Button
    ButtonSettings s;  // v_width 1–255, v_up, v_down, v_left, v_right −100–100
};
struct RotateDialogSettings {  // Dialog\Rotate
    int choice = 0;       // m_angle: 0–6 the presets, 7 the custom value
    float custom = 0.0f;  // v_value: −1000–1000
    int way = 0;          // m_way: 0 left, 1 right
    // The angle to turn by: the preset or the custom value, negated for right.
    float angle() const;
};
inline constexpr float kRotatePresets[7] = {45, 135, 225, 315, 90, 180, 270};

struct RotateContDialogSettings {  // Dialog\RotateCont
    float start = 0.0f, step = 90.0f, end = 270.0f;  // v_start, v_angle, v_end: −4000–4000
    int count = 4;                                   // v_count: 1 … 4000 / max(width, height)
    int type = 3;                                    // m_type 0–3
    // Keeps the value that depends on the others: type 0: step = (start + 360) / count,
    // end = (count − 1) × step + start; type 1: step = (start − 360) / count, end likewise;
    // type 2: end = (count − 1) × step + start; type 3: step = (end − start) / (count − 1),
    // or 0 when count is 1.
    void update();
};
// The largest picture count for a source of w × h.
int maxRotateCount(int w, int h);

MosaicDialogSettings loadMosaic(SettingsStore& s);
void saveMosaic(SettingsStore& s, const MosaicDialogSettings& v);
BrightDialogSettings loadBright(SettingsStore& s);
void saveBright(SettingsStore& s, const BrightDialogSettings& v);
SlideDialogSettings loadSlide(SettingsStore& s);
void saveSlide(SettingsStore& s, const SlideDialogSettings& v);
ChannelDialogSettings loadChannels(SettingsStore& s);
void saveChannels(SettingsStore& s, const ChannelDialogSettings& v);
ShadowDialogSettings loadShadow(SettingsStore& s);
void saveShadow(SettingsStore& s, const ShadowDialogSettings& v);
OutlineDialogSettings loadOutline(SettingsStore& s);
void saveOutline(SettingsStore& s, const OutlineDialogSettings& v);
ReplaceDialogSettings loadReplace(SettingsStore& s);
void saveReplace(SettingsStore& s, const ReplaceDialogSettings& v);
ManyToOneDialogSettings loadManyToOne(SettingsStore& s);
void saveManyToOne(SettingsStore& s, const ManyToOneDialogSettings& v);
ButtonDialogSettings loadButton(SettingsStore& s);
void saveButton(SettingsStore& s, const ButtonDialogSettings& v);
RotateDialogSettings loadRotate(SettingsStore& s);
void saveRotate(SettingsStore& s, const RotateDialogSettings& v);
RotateContDialogSettings loadRotateCont(SettingsStore& s);
void saveRotateCont(SettingsStore& s, const RotateContDialogSettings& v);

// The custom filter's status texts: "処理中です：%d ％" (row × 100 / rows,
// written when the figure changes) while it runs, then `next` is called.
RowProgress customFilterStatus(Reporter& reporter, RowProgress next = {});
// Runs the custom filter with its status texts and "終了しました" at the end.
bool applyCustomFilter(CKelodrawView& view, const CustomFilter& filter, const std::array<bool, 3>& channels,
                       const RowProgress& progress = {});

} // namespace kelo
