#include "vistrel/LupeSettings.h"

#include <cstdio>

#include "kelo/base/ProfileFile.h"

namespace vistrel {
namespace {

std::int32_t clampTo(std::int64_t v, std::int64_t lo, std::int64_t hi) {
    if (hi < lo) hi = lo;
    return std::int32_t(v < lo ? lo : v > hi ? hi : v);
}

bool isBlank(char c) { return c == ' ' || c == '\t'; }

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// One stored key: its name, its dirty bit and where the value lives.
struct KeyInfo {
    const char* name;
    std::uint32_t bit;
    bool hex;
    std::int32_t* (*field)(LupeSettings&);
};

template <auto Member>
std::int32_t* fieldOf(LupeSettings& s) {
    return reinterpret_cast<std::int32_t*>(&(s.*Member));
}

const KeyInfo kKeys[] = {
    {"Left", kDirtyLeft, false, fieldOf<&LupeSettings::left>},
    {"Top", kDirtyTop, false, fieldOf<&LupeSettings::top>},
    {"Width", kDirtyWidth, false, fieldOf<&LupeSettings::width>},
    {"Height", kDirtyHeight, false, fieldOf<&LupeSettings::height>},
    {"Offset-X", kDirtyOffset, false, fieldOf<&LupeSettings::offsetX>},
    {"Offset-Y", kDirtyOffset, false, fieldOf<&LupeSettings::offsetY>},
    {"Zoom-X", kDirtyZoomX, false, fieldOf<&LupeSettings::zoomX>},
    {"Zoom-Y", kDirtyZoomY, false, fieldOf<&LupeSettings::zoomY>},
    {"Flag", kDirtyFlag, true, fieldOf<&LupeSettings::flags>},
    {"ShapeType", kDirtyShape, false, fieldOf<&LupeSettings::shape>},
    {"LineWidth", kDirtyLineWidth, false, fieldOf<&LupeSettings::lineWidth>},
    {"LineColor", kDirtyLineColor, true, fieldOf<&LupeSettings::lineColor>},
    {"Transparency", kDirtyTransparency, false, fieldOf<&LupeSettings::transparency>},
    {"RedrawTime", kDirtyRedrawTime, false, fieldOf<&LupeSettings::redrawTime>},
    {"AutoHideTime", kDirtyAutoHideTime, false, fieldOf<&LupeSettings::autoHideTime>},
};

} // namespace

std::optional<std::int32_t> parseStoredNumber(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && isBlank(text[i])) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    std::uint32_t value = 0;
    bool any = false;
    if (i + 2 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X') &&
        hexDigit(text[i + 2]) >= 0) {
        for (i += 2; i < text.size() && hexDigit(text[i]) >= 0; ++i, any = true)
            value = value * 16u + std::uint32_t(hexDigit(text[i]));
    } else {
        for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i, any = true)
            value = value * 10u + std::uint32_t(text[i] - '0');
    }
    if (!any) return std::nullopt;
    return std::int32_t(negative ? 0u - value : value);
}

LupeSettings defaultLupeSettings(const Rect& workArea) {
    LupeSettings s;
    s.left = workArea.left + (workArea.width() - s.width) / 2;
    s.top = workArea.top + (workArea.height() - s.height) / 2;
    return s;
}

void clampLupeSettings(LupeSettings& s, std::uint32_t mask, const MonitorLayout& monitors) {
    const Rect monitor = monitors.nearestTo(s.rect());
    if (mask & kDirtyWidth) s.width = clampTo(s.width, kMinSize, monitor.width());
    if (mask & kDirtyHeight) s.height = clampTo(s.height, kMinSize, monitor.height());
    const Rect all = monitors.unionWithOrigin();
    if (mask & kDirtyLeft) s.left = clampTo(s.left, std::int64_t(all.left) - monitor.width(), all.right);
    if (mask & kDirtyTop) s.top = clampTo(s.top, std::int64_t(all.top) - monitor.height(), all.bottom);
    if (mask & kDirtyOffset) {
        s.offsetX = clampTo(s.offsetX, -std::int64_t(s.width), s.width);
        s.offsetY = clampTo(s.offsetY, -std::int64_t(s.height), s.height);
    }
    if (mask & kDirtyZoomX) s.zoomX = clampTo(s.zoomX, kMinZoom, kMaxZoom);
    if (mask & kDirtyZoomY) s.zoomY = clampTo(s.zoomY, kMinZoom, kMaxZoom);
    if (mask & kDirtyFlag) s.flags &= 0xFFFFu;
    if (mask & kDirtyShape) s.shape = clampTo(s.shape, kShapeRect, kShapeEllipse);
    if (mask & kDirtyLineWidth) s.lineWidth = clampTo(s.lineWidth, kMinLineWidth, kMaxLineWidth);
    if (mask & kDirtyTransparency) s.transparency = clampTo(s.transparency, 0, kMaxTransparency);
    if (mask & kDirtyRedrawTime) s.redrawTime = clampTo(s.redrawTime, kMinRedrawTime, kMaxRedrawTime);
    if (mask & kDirtyAutoHideTime) s.autoHideTime = clampTo(s.autoHideTime, kMinAutoHideTime, kMaxAutoHideTime);
}

LupeSettings readLupeSettings(const kelo::ProfileFile& ini, const MonitorLayout& monitors, std::uint32_t* changed) {
    LupeSettings s = defaultLupeSettings(monitors.workArea);
    bool hasLeft = false, hasTop = false;
    for (const KeyInfo& key : kKeys) {
        const auto raw = ini.rawValue(kLupeSection, key.name);
        if (!raw || raw->empty()) continue;
        *key.field(s) = parseStoredNumber(*raw).value_or(0);
        hasLeft |= key.bit == kDirtyLeft;
        hasTop |= key.bit == kDirtyTop;
    }
    // The default position centres the loupe at the size it was read with.
    const LupeSettings sized = [&] {
        LupeSettings t = s;
        clampLupeSettings(t, kDirtyWidth | kDirtyHeight, monitors);
        return t;
    }();
    const Rect work = monitors.workArea;
    if (!hasLeft) s.left = work.left + (work.width() - sized.width) / 2;
    if (!hasTop) s.top = work.top + (work.height() - sized.height) / 2;

    const LupeSettings read = s;
    clampLupeSettings(s, kDirtyAll, monitors);
    if (changed) *changed = settingsDifference(read, s);
    return s;
}

std::uint32_t settingsDifference(const LupeSettings& a, const LupeSettings& b) {
    LupeSettings x = a, y = b;
    std::uint32_t mask = 0;
    for (const KeyInfo& key : kKeys)
        if (*key.field(x) != *key.field(y)) mask |= key.bit;
    return mask;
}

void writeLupeSettings(kelo::ProfileFile& ini, const LupeSettings& s, std::uint32_t dirty, bool fileExists) {
    std::uint32_t mask = fileExists ? dirty : std::uint32_t(kDirtyAll);
    if (!s.has(kFlagAutoMove)) mask |= kDirtyLeft | kDirtyTop;
    LupeSettings copy = s;
    for (const KeyInfo& key : kKeys) {
        if (!(mask & key.bit)) continue;
        const std::int32_t v = *key.field(copy);
        if (key.hex) {
            char text[16];
            std::snprintf(text, sizeof text, "0x%X", unsigned(v));
            ini.writeString(kLupeSection, key.name, text);
        } else {
            ini.writeInt(kLupeSection, key.name, v);
        }
    }
}

} // namespace vistrel
