#include "kelo/editing/DrawingState.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>

namespace kelo {
namespace {
// The 4 × 4 ordered-dither thresholds, row 0 first.
constexpr std::array<int, 16> kDither{0, 8, 2, 10, 12, 4, 14, 6, 3, 11, 1, 9, 15, 7, 13, 5};
} // namespace

DrawingState::DrawingState(Options& opts) : options(opts), patterns(defaultPatterns()) {
    fullColourDisplay = opts.enable_fullcolor;
    random_.seed(static_cast<unsigned>(std::chrono::system_clock::now().time_since_epoch().count()));
    SetPenData();
}

std::array<PatternCells, kPatternCount> DrawingState::defaultPatterns() {
    std::array<PatternCells, kPatternCount> result{};
    for (int k = 0; k < kPatternCount; ++k)
        for (int cell = 0; cell < 16; ++cell) result[k][cell] = kDither[cell] <= k ? 1 : 0;
    return result;
}

bool DrawingState::buildPenMask(int w, int form, Plane& out) {
    if (w < 0) w = 0;
    if (!allocate(out, std::size_t(w) * std::size_t(w), "CKelodrawApp::SetPenData()", true)) return false;
    if (w == 0) return true;
    switch (form) {
    case 1:
        std::fill(out.begin(), out.end(), 1);
        break;
    case 2:
        for (int c = 0; c < w; ++c) out[std::size_t(w / 2) * w + c] = 1;
        break;
    case 3:
        for (int r = 0; r < w; ++r) out[std::size_t(r) * w + w / 2] = 1;
        break;
    case 0:
        if (w == 3) {
            for (int cell : {1, 3, 4, 5, 7}) out[cell] = 1;
            break;
        }
        {
            const float r = float(w) / 2.0f;
            for (int i = 0; i < w; ++i) {
                const float t = float(i) + 0.5f - r;
                const float h = std::sqrt(r * r - t * t);
                const float top = r - h + 0.5f;
                const float end = std::trunc(2.0f * h + top);
                for (float y = top; y < end; y += 1.0f) {
                    const int row = int(y);
                    if (row >= 0 && row < w) out[std::size_t(row) * w + i] = 1;
                }
            }
        }
        break;
    default:
        break;
    }
    return true;
}

bool DrawingState::SetPenData() {
    Plane mask;
    if (!buildPenMask(options.pen_width, options.pen_form, mask)) return false;
    penMask_.swap(mask);
    penMaskWidth_ = options.pen_width;
    return true;
}

PatternCells DrawingState::patternPass() const {
    PatternCells pass{};
    const int k = options.pen_pattern;
    if (k < 15) {
        const PatternCells& cells = patterns[k];
        for (int i = 0; i < 16; ++i) pass[i] = (cells[i] != 0) != patternInvert ? 1 : 0;
    } else if (k == 15 && patternInvert) {
        pass.fill(0);
    } else {
        pass.fill(1);
    }
    return pass;
}

void DrawingState::fillSprayTable() {
    fillSprayTable(static_cast<unsigned>(std::chrono::system_clock::now().time_since_epoch().count()));
}

void DrawingState::fillSprayTable(unsigned seed) {
    std::minstd_rand gen(seed);
    for (auto& v : sprayTable_) v = static_cast<std::uint16_t>(gen() % 10000u);
}

int DrawingState::randomSprayPosition() { return int(random_() % unsigned(kSprayTableSize)); }

void DrawingState::setTool(int t) {
    if (t < 0 || t >= kToolCount) return;
    // "m_bResetPaintStyleAtSelectPaintPen": choosing the fill pen resets its style to normal.
    if (t == ID_PAINT && tool != ID_PAINT && options.m_bResetPaintStyleAtSelectPaintPen) options.pen_paint_type = 0;
    tool = t;
    notifyChanged();
}

void DrawingState::setColours(std::uint8_t drawing, std::uint8_t background) {
    col1 = drawing;
    col2 = background;
    notifyChanged();
}

void DrawingState::setPenWidth(int width) {
    options.pen_width = static_cast<std::uint8_t>(std::clamp(width, 1, 255));
    SetPenData();
    notifyChanged();
}

void DrawingState::setPenForm(int form) {
    options.pen_form = static_cast<std::uint8_t>(form & 255);
    SetPenData();
    notifyChanged();
}

void DrawingState::setPattern(int pattern) {
    options.pen_pattern = static_cast<std::uint8_t>(std::clamp(pattern, 0, 15));
    notifyChanged();
}

void DrawingState::setPatternInvert(bool invert) {
    patternInvert = invert;
    notifyChanged();
}

void DrawingState::setOpacity(int percent) {
    opacity = std::clamp(percent, 0, 100);
    notifyChanged();
}

void DrawingState::setPenEffect(int effect) {
    penEffect = std::clamp(effect, 0, 4);
    notifyChanged();
}

void DrawingState::setEffectStrength(int percent) {
    effectStrength = std::clamp(percent, 0, 100);
    notifyChanged();
}

void DrawingState::swapPenEffect() {
    switch (penEffect) {
    case kPenEffectLighten: penEffect = kPenEffectDarken; break;
    case kPenEffectDarken: penEffect = kPenEffectLighten; break;
    case kPenEffectIndexUp: penEffect = kPenEffectIndexDown; break;
    case kPenEffectIndexDown: penEffect = kPenEffectIndexUp; break;
    default: return;
    }
    notifyChanged();
}

int DrawingState::addListener(Listener listener) {
    const int id = nextListener_++;
    listeners_[id] = std::move(listener);
    return id;
}

void DrawingState::removeListener(int id) { listeners_.erase(id); }

void DrawingState::notifyChanged() {
    // Copy: a listener may remove itself.
    auto copy = listeners_;
    for (auto& [id, fn] : copy)
        if (fn) fn();
}

} // namespace kelo
