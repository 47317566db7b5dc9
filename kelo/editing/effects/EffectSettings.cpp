#include "kelo/editing/effects/EffectSettings.h"

#include "kelo/base/Reporter.h"
#include "kelo/base/SettingsStore.h"
#include "kelo/editing/canvas/KelodrawView.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>

namespace kelo {

std::int32_t floatBits(float value) {
    std::int32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

float floatFromBits(std::int32_t bits) {
    float value = 0.0f;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

namespace {

int readIn(SettingsStore& s, const char* section, const char* key, int fallback, int lo, int hi) {
    return std::clamp(s.readInt(section, key, fallback), lo, hi);
}
bool readFlag(SettingsStore& s, const char* section, const char* key, bool fallback) {
    return s.readInt(section, key, fallback ? 1 : 0) != 0;
}
float readFloat(SettingsStore& s, const char* section, const char* key, float fallback, float lo, float hi) {
    const float v = floatFromBits(s.readInt(section, key, floatBits(fallback)));
    return std::isfinite(v) ? std::clamp(v, lo, hi) : fallback;
}

constexpr const char* kMosaic = "Dialog\\Mosaic";
constexpr const char* kBright = "Dialog\\Bright";
constexpr const char* kSlide = "Dialog\\Slide";
constexpr const char* kRgb = "Dialog\\RGBCalc";
constexpr const char* kShadow = "Dialog\\Shadow";
constexpr const char* kOutline = "Dialog\\Outline";
constexpr const char* kReplace = "Dialog\\NumChange";
constexpr const char* kManyToOne = "Dialog\\NumChangeMtoO";
constexpr const char* kButton = "Dialog\\Button";
constexpr const char* kRotate = "Dialog\\Rotate";
constexpr const char* kRotateCont = "Dialog\\RotateCont";

} // namespace

float RotateDialogSettings::angle() const {
    const float a = choice >= 0 && choice < 7 ? kRotatePresets[choice] : custom;
    return way == 1 ? -a : a;
}

void RotateContDialogSettings::update() {
    count = std::max(count, 1);
    switch (type) {
    case 0:
        step = (start + 360.0f) / float(count);
        end = float(count - 1) * step + start;
        break;
    case 1:
        step = (start - 360.0f) / float(count);
        end = float(count - 1) * step + start;
        break;
    case 2:
        end = float(count - 1) * step + start;
        break;
    default:
        step = count == 1 ? 0.0f : (end - start) / float(count - 1);
        break;
    }
}

int maxRotateCount(int w, int h) { return std::max(1, 4000 / std::max({w, h, 1})); }

MosaicDialogSettings loadMosaic(SettingsStore& s) {
    return {readIn(s, kMosaic, "v_width", 2, 1, 4000), readIn(s, kMosaic, "v_height", 2, 1, 4000),
            readFlag(s, kMosaic, "m_check", true)};
}
void saveMosaic(SettingsStore& s, const MosaicDialogSettings& v) {
    s.writeInt(kMosaic, "v_width", v.width);
    s.writeInt(kMosaic, "v_height", v.height);
    s.writeInt(kMosaic, "m_check", v.same ? 1 : 0);
}

BrightDialogSettings loadBright(SettingsStore& s) { return {readIn(s, kBright, "v_bright", 0, -100, 100)}; }
void saveBright(SettingsStore& s, const BrightDialogSettings& v) { s.writeInt(kBright, "v_bright", v.percent); }

SlideDialogSettings loadSlide(SettingsStore& s) {
    return {readIn(s, kSlide, "v_slide", 1, -255, 255), readFlag(s, kSlide, "m_loop", true)};
}
void saveSlide(SettingsStore& s, const SlideDialogSettings& v) {
    s.writeInt(kSlide, "v_slide", v.slide);
    s.writeInt(kSlide, "m_loop", v.loop ? 1 : 0);
}

ChannelDialogSettings loadChannels(SettingsStore& s) {
    ChannelDialogSettings v;
    const char* combos[3] = {"m_combo_r", "m_combo_g", "m_combo_b"};
    const char* edits[3] = {"v_edit_r", "v_edit_g", "v_edit_b"};
    for (int i = 0; i < 3; ++i) {
        v.ops[std::size_t(i)].op = ChannelOperator(readIn(s, kRgb, combos[i], 0, 0, 2));
        v.ops[std::size_t(i)].operand = readFloat(s, kRgb, edits[i], 0.0f, -255.0f, 255.0f);
    }
    v.same = readFlag(s, kRgb, "m_check", false);
    return v;
}
void saveChannels(SettingsStore& s, const ChannelDialogSettings& v) {
    const char* combos[3] = {"m_combo_r", "m_combo_g", "m_combo_b"};
    const char* edits[3] = {"v_edit_r", "v_edit_g", "v_edit_b"};
    for (int i = 0; i < 3; ++i) {
        s.writeInt(kRgb, combos[i], int(v.ops[std::size_t(i)].op));
        s.writeInt(kRgb, edits[i], floatBits(v.ops[std::size_t(i)].operand));
    }
    s.writeInt(kRgb, "m_check", v.same ? 1 : 0);
}

ShadowDialogSettings loadShadow(SettingsStore& s) {
    return {{readIn(s, kShadow, "m_color", 0, 0, 5), readIn(s, kShadow, "v_alpha", 100, 0, 100),
             readIn(s, kShadow, "v_sx", 2, -4000, 4000), readIn(s, kShadow, "v_sy", 2, -4000, 4000)}};
}
void saveShadow(SettingsStore& s, const ShadowDialogSettings& v) {
    s.writeInt(kShadow, "m_color", v.s.colour);
    s.writeInt(kShadow, "v_alpha", v.s.alpha);
    s.writeInt(kShadow, "v_sx", v.s.sx);
    s.writeInt(kShadow, "v_sy", v.s.sy);
}

OutlineDialogSettings loadOutline(SettingsStore& s) {
    return {{readIn(s, kOutline, "m_combo", 0, 0, 3), readIn(s, kOutline, "v_alpha", 100, 1, 100),
             readIn(s, kOutline, "v_width", 1, 1, 100)}};
}
void saveOutline(SettingsStore& s, const OutlineDialogSettings& v) {
    s.writeInt(kOutline, "m_combo", v.s.colour);
    s.writeInt(kOutline, "v_alpha", v.s.alpha);
    s.writeInt(kOutline, "v_width", v.s.width);
}

ReplaceDialogSettings loadReplace(SettingsStore& s) {
    return {readIn(s, kReplace, "v_before", 0, 0, 255), readIn(s, kReplace, "v_after", 0, 0, 255),
            readFlag(s, kReplace, "m_bContinue", false)};
}
void saveReplace(SettingsStore& s, const ReplaceDialogSettings& v) {
    s.writeInt(kReplace, "v_before", v.before);
    s.writeInt(kReplace, "v_after", v.after);
    s.writeInt(kReplace, "m_bContinue", v.keepOpen ? 1 : 0);
}

ManyToOneDialogSettings loadManyToOne(SettingsStore& s) { return {readIn(s, kManyToOne, "m_nAfterColor", 0, 0, 255)}; }
void saveManyToOne(SettingsStore& s, const ManyToOneDialogSettings& v) { s.writeInt(kManyToOne, "m_nAfterColor", v.after); }

ButtonDialogSettings loadButton(SettingsStore& s) {
    return {{readIn(s, kButton, "v_width", 4, 1, 255), readIn(s, kButton, "v_up", 60, -100, 100),
             readIn(s, kButton, "v_down", -60, -100, 100), readIn(s, kButton, "v_left", 40, -100, 100),
             readIn(s, kButton, "v_right", -40, -100, 100)}};
}
void saveButton(SettingsStore& s, const ButtonDialogSettings& v) {
    s.writeInt(kButton, "v_width", v.s.width);
    s.writeInt(kButton, "v_up", v.s.up);
    s.writeInt(kButton, "v_down", v.s.down);
    s.writeInt(kButton, "v_left", v.s.left);
    s.writeInt(kButton, "v_right", v.s.right);
}

RotateDialogSettings loadRotate(SettingsStore& s) {
    return {readIn(s, kRotate, "m_angle", 0, 0, 7), readFloat(s, kRotate, "v_value", 0.0f, -1000.0f, 1000.0f),
            readIn(s, kRotate, "m_way", 0, 0, 1)};
}
void saveRotate(SettingsStore& s, const RotateDialogSettings& v) {
    s.writeInt(kRotate, "m_angle", v.choice);
    s.writeInt(kRotate, "v_value", floatBits(v.custom));
    s.writeInt(kRotate, "m_way", v.way);
}

RotateContDialogSettings loadRotateCont(SettingsStore& s) {
    RotateContDialogSettings v;
    v.start = readFloat(s, kRotateCont, "v_start", v.start, -4000.0f, 4000.0f);
    v.step = readFloat(s, kRotateCont, "v_angle", v.step, -4000.0f, 4000.0f);
    v.end = readFloat(s, kRotateCont, "v_end", v.end, -4000.0f, 4000.0f);
    v.count = readIn(s, kRotateCont, "v_count", v.count, 1, 4000);
    v.type = readIn(s, kRotateCont, "m_type", 3, 0, 3);
    return v;
}
void saveRotateCont(SettingsStore& s, const RotateContDialogSettings& v) {
    s.writeInt(kRotateCont, "v_start", floatBits(v.start));
    s.writeInt(kRotateCont, "v_angle", floatBits(v.step));
    s.writeInt(kRotateCont, "v_end", floatBits(v.end));
    s.writeInt(kRotateCont, "v_count", v.count);
    s.writeInt(kRotateCont, "m_type", v.type);
}

RowProgress customFilterStatus(Reporter& reporter, RowProgress next) {
    auto last = std::make_shared<int>(-1);
    return [&reporter, next = std::move(next), last](int done, int total) {
        // The row being worked on: done − 1 of total.
        const int percent = total > 0 ? (done - 1) * 100 / total : 0;
        if (percent != *last) {
            *last = percent;
            char text[64];
            std::snprintf(text, sizeof text, "処理中です：%d ％", percent);
            reporter.status(text);
        }
        if (next) next(done, total);
    };
}

bool applyCustomFilter(CKelodrawView& view, const CustomFilter& filter, const std::array<bool, 3>& channels,
                       const RowProgress& progress) {
    const bool ok = applyEffect(view, kKindCustom, customFilterEffect(filter, channels),
                                customFilterStatus(view.reporter(), progress));
    if (ok) view.reporter().status("終了しました");
    return ok;
}

} // namespace kelo
