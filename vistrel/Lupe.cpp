#include "vistrel/Lupe.h"

#include <limits>

#include "vistrel/NamedPositions.h"

namespace vistrel {
namespace {

// Values beyond 32 bits stop at the edge before the bounds are applied.
std::int32_t saturate(std::int64_t v) {
    constexpr std::int64_t lo = std::numeric_limits<std::int32_t>::min();
    constexpr std::int64_t hi = std::numeric_limits<std::int32_t>::max();
    return std::int32_t(v < lo ? lo : v > hi ? hi : v);
}

// The set/adjust pairs: the set code stores the value, the adjust code adds it.
struct NumberOperation {
    int set;
    int adjust;  // 0: no adjust twin
    std::int32_t LupeSettings::*field;
    std::int32_t LupeSettings::*second;  // changed together with `field` (size, zoom)
    std::uint32_t mask;
    bool apply;
};

const NumberOperation kNumberOperations[] = {
    {kOpLupeLeftSet, kOpLupeLeftAdjust, &LupeSettings::left, nullptr, kDirtyLeft, true},
    {kOpLupeTopSet, kOpLupeTopAdjust, &LupeSettings::top, nullptr, kDirtyTop, true},
    {kOpLupeSizeSet, kOpLupeSizeAdjust, &LupeSettings::width, &LupeSettings::height, kDirtyWidth | kDirtyHeight, true},
    {kOpLupeWidthSet, kOpLupeWidthAdjust, &LupeSettings::width, nullptr, kDirtyWidth, true},
    {kOpLupeHeightSet, kOpLupeHeightAdjust, &LupeSettings::height, nullptr, kDirtyHeight, true},
    {kOpLineWidthSet, kOpLineWidthAdjust, &LupeSettings::lineWidth, nullptr, kDirtyLineWidth, true},
    {kOpZoomSet, kOpZoomAdjust, &LupeSettings::zoomX, &LupeSettings::zoomY, kDirtyZoomX | kDirtyZoomY, true},
    {kOpZoomXSet, kOpZoomXAdjust, &LupeSettings::zoomX, nullptr, kDirtyZoomX, true},
    {kOpZoomYSet, kOpZoomYAdjust, &LupeSettings::zoomY, nullptr, kDirtyZoomY, true},
    {kOpOffsetXSet, kOpOffsetXAdjust, &LupeSettings::offsetX, nullptr, kDirtyOffset, false},
    {kOpOffsetYSet, kOpOffsetYAdjust, &LupeSettings::offsetY, nullptr, kDirtyOffset, false},
    {kOpTransparencySet, kOpTransparencyAdjust, &LupeSettings::transparency, nullptr, kDirtyTransparency, true},
    {kOpTimerSet, kOpTimerAdjust, &LupeSettings::redrawTime, nullptr, kDirtyRedrawTime, true},
    {kOpAutoHideTimeSet, kOpAutoHideTimeAdjust, &LupeSettings::autoHideTime, nullptr, kDirtyAutoHideTime, false},
    {kOpShape, 0, &LupeSettings::shape, nullptr, kDirtyShape, true},
};

} // namespace

std::uint32_t switchFlag(int code) {
    switch (code) {
    case kOpVisible: return kFlagVisible;
    case kOpTopmost: return kFlagTopmost;
    case kOpAutoMove: return kFlagAutoMove;
    case kOpMousePursuit: return kFlagMousePursuit;
    case kOpShowCursor: return kFlagShowCursor;
    case kOpMouseTrans: return kFlagMouseTrans;
    case kOpTransDraw: return kFlagTransDraw;
    case kOpLupeLine: return kFlagLine;
    case kOpRevX: return kFlagRevX;
    case kOpRevY: return kFlagRevY;
    case kOpRevColor: return kFlagRevColor;
    case kOpAutoHide: return kFlagAutoHide;
    default: return 0;
    }
}

std::uint32_t switchFlags(std::uint32_t flags, std::uint32_t bit, std::int32_t value) {
    if (value == kSwitchOn) return flags | bit;
    if (value == kSwitchOff) return flags & ~bit;
    return flags ^ bit;
}

Lupe::Lupe(LupeHost& host) : host_(host) { publish(); }

void Lupe::load(const kelo::ProfileFile& ini) {
    std::uint32_t corrected = 0;
    settings_ = readLupeSettings(ini, host_.monitors(), &corrected);
    dirty_ |= corrected;
    publish();
}

void Lupe::save(kelo::ProfileFile& ini, bool fileExists) {
    writeLupeSettings(ini, settings_, dirty_, fileExists);
    dirty_ = 0;
}

void Lupe::validate(std::uint32_t mask) {
    clampLupeSettings(settings_, mask, host_.monitors());
    dirty_ |= mask;
    publish();
}

void Lupe::apply() {
    publish();
    host_.applyWindow(settings_, settings_.has(kFlagVisible) && !hidden());
}

void Lupe::setSettings(const LupeSettings& s) {
    settings_ = s;
    publish();
}

void Lupe::windowMoved(Point topLeft) {
    if (settings_.left == topLeft.x && settings_.top == topLeft.y) return;
    settings_.left = topLeft.x;
    settings_.top = topLeft.y;
    publish();
}

void Lupe::setFlag(std::uint32_t bit, std::int32_t value, bool applyAfter) {
    settings_.flags = switchFlags(settings_.flags, bit, value);
    validate(kDirtyFlag);
    if (applyAfter) apply();
}

void Lupe::showAgain() { shared_.hidden.store(false); }

bool Lupe::execute(int code, std::int32_t value) {
    if (closing() && code != kOpQuit) return false;
    LupeSettings& s = settings_;
    switch (code) {
    case kOpQuit: host_.closeLupe(); return true;
    case kOpShowSetting: host_.showDialog(LupeDialog::Settings); return true;
    case kOpShowPosSize: host_.showDialog(LupeDialog::PositionSize); return true;
    case kOpShowKey: host_.showDialog(LupeDialog::Keys); return true;
    case kOpShowShortcut: host_.showDialog(LupeDialog::Shortcut); return true;
    case kOpShowInfo: host_.showDialog(LupeDialog::Information); return true;
    case kOpVisible: {
        // TOGGLE shows a loupe that is not seen, also one that hides while idle.
        const bool seen = s.has(kFlagVisible) && !hidden();
        const bool show = value == kSwitchOn || (value != kSwitchOff && !seen);
        s.flags = show ? s.flags | kFlagVisible : s.flags & ~kFlagVisible;
        if (show) showAgain();
        validate(kDirtyFlag);
        apply();
        return true;
    }
    case kOpTop: host_.raiseLupe(); return true;
    case kOpTopmost:
    case kOpAutoMove:
    case kOpMouseTrans:
    case kOpLupeLine: setFlag(switchFlag(code), value, true); return true;
    case kOpMousePursuit:
    case kOpShowCursor:
    case kOpTransDraw:
    case kOpRevX:
    case kOpRevY:
    case kOpRevColor: setFlag(switchFlag(code), value, false); return true;
    case kOpAutoHide:
        s.flags = switchFlags(s.flags, kFlagAutoHide, value);
        showAgain();
        validate(kDirtyFlag);
        apply();
        return true;
    case kOpLupePos: {
        const MonitorLayout monitors = host_.monitors();
        const Rect monitor = monitors.nearestTo(s.rect());
        std::optional<Rect> window;
        if (positionUsesWindow(value)) window = host_.referenceWindow();
        const Point p = placeLupe(value, s.rect(), window.value_or(monitor), monitor);
        s.left = p.x;
        s.top = p.y;
        validate(kDirtyLeft | kDirtyTop);
        apply();
        return true;
    }
    case kOpLineColorSet:
        s.lineColor = std::uint32_t(value);
        validate(kDirtyLineColor);
        apply();
        return true;
    case kOpOffsetReset:
        s.offsetX = s.offsetY = 0;
        validate(kDirtyOffset);
        return true;
    default: return executeNumber(code, value);
    }
}

bool Lupe::executeNumber(int code, std::int32_t value) {
    for (const NumberOperation& op : kNumberOperations) {
        const bool adjust = op.adjust != 0 && code == op.adjust;
        if (code != op.set && !adjust) continue;
        for (std::int32_t LupeSettings::*field : {op.field, op.second}) {
            if (!field) continue;
            std::int32_t& f = settings_.*field;
            f = saturate((adjust ? std::int64_t(f) : 0) + value);
        }
        validate(op.mask);
        if (op.apply) apply();
        return true;
    }
    return false;
}

} // namespace vistrel
