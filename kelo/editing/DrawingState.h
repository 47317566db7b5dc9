#pragma once
// The application-wide drawing state shared by every canvas view: the current
// tool, the drawing and background colours, the pen shape mask, the sixteen
// 4 × 4 tone patterns with their invert flag, opacity, pen effect and its
// strength, and the spray table. The stored pen settings (pen_width, pen_form,
// pen_pattern, pen_prob, …) live in the Options record; this object reads
// them there and keeps what is derived from them.
#include "kelo/base/Allocation.h"
#include "kelo/base/Options.h"

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <random>

namespace kelo {

class SettingsStore;

class CKelodrawDoc;

// Tool numbers; each is also the command that selects the tool.
enum ToolId : int {
    ID_ZOOM = 0,
    ID_HAND = 1,
    ID_NORMAL_PEN = 2,
    ID_LINE = 3,
    ID_BOX = 4,
    ID_BOXFILL = 5,
    ID_CIRCLE = 6,
    ID_CIRCLEFILL = 7,
    ID_BEZIER = 8,
    ID_EFFECT_PEN = 9,
    ID_STRING = 10,
    ID_SPRAY = 11,
    ID_PAINT = 12,
    ID_SELECT_BOX = 13,
    ID_SELECT_CIRCLE = 14,
    ID_SELECT_FREE = 15,
    ID_SELECT_LINE = 16,
    ID_SELECT_GET = 17,
    ID_SELECT_COLOR = 18,
    kToolContinuousDraw = 19,  // continuous drawing of the floating selection
    kToolFrameRect = 20,       // marking an animation frame rectangle
};
constexpr int kToolCount = 21;

// Tools 2–9, 11 and 12 share the stroke handling of the canvas.
constexpr bool isDrawingTool(int tool) {
    return (tool >= ID_NORMAL_PEN && tool <= ID_EFFECT_PEN) || tool == ID_SPRAY || tool == ID_PAINT;
}

enum PenEffect : int {
    kPenEffectNone = 0,
    kPenEffectLighten = 1,
    kPenEffectDarken = 2,
    kPenEffectIndexUp = 3,
    kPenEffectIndexDown = 4,
};

constexpr int kSprayTableSize = 20000;
constexpr int kPatternCount = 16;

// One 4 × 4 pattern: cell (row, column) is byte row * 4 + column, non-zero = set.
using PatternCells = std::array<std::uint8_t, 16>;

class DrawingState {
public:
    explicit DrawingState(Options& options);
    DrawingState(const DrawingState&) = delete;
    DrawingState& operator=(const DrawingState&) = delete;

    Options& options;

    int tool = ID_NORMAL_PEN;
    std::uint8_t col1 = 0;  // drawing colour (left button)
    std::uint8_t col2 = 0;  // background colour, also the fill of vacated pixels

    bool patternInvert = false;
    std::array<PatternCells, kPatternCount> patterns{};  // the ordered-dither defaults

    int opacity = 100;     // percent, 100 = opaque
    int penEffect = kPenEffectNone;
    int effectStrength = 50;  // percent

    // Fill-tool settings of the option bar ("トーン使用", "相対グラデーション")
    // and the texture source (an open image, or none).
    bool tone = false;
    bool relativeGradient = false;
    const CKelodrawDoc* texture = nullptr;

    // Whether canvas windows show their picture in 24-bit colour (true) or
    // through the 8-bit display form, where grid colours become palette
    // indices and inverting flips the bits of the shown index. It is the
    // in-effect copy of enable_fullcolor taken at start-up (a change of the
    // option applies at the next start); a view reads it when it opens.
    // It starts as the option's own value; the application sets it from its
    // start-up copy.
    bool fullColourDisplay = true;

    // Where the bars write a changed option at once (section "Option"); none
    // in tests that do not need it.
    SettingsStore* optionStore = nullptr;

    // Pen shape mask: pen_width × pen_width bytes, non-zero = covered.
    const Plane& penMask() const { return penMask_; }
    int penMaskWidth() const { return penMaskWidth_; }
    // Rebuilds the mask from options.pen_width and options.pen_form; called
    // whenever either changes and after the settings are loaded. Memory from the
    // allocation routine ("CKelodrawApp::SetPenData()"); false on failure.
    bool SetPenData();
    // The mask rule alone (width × width bytes).
    static bool buildPenMask(int width, int form, Plane& out);

    // The default pattern k covers the dither cells whose threshold is ≤ k.
    static std::array<PatternCells, kPatternCount> defaultPatterns();

    // The pattern test for the current pen_pattern and invert flag, one byte per
    // cell (row y & 3, column x & 3): non-zero = the pixel may be drawn.
    PatternCells patternPass() const;
    bool patternPasses(int x, int y) const { return patternPass()[(y & 3) * 4 + (x & 3)] != 0; }

    // The spray table: 20000 values 0–9999, filled once when the main window is
    // created (seeded with the time); fillSprayTable(seed) for reproducible tests.
    void fillSprayTable();
    void fillSprayTable(unsigned seed);
    const std::array<std::uint16_t, kSprayTableSize>& sprayTable() const { return sprayTable_; }
    void setSprayTable(const std::array<std::uint16_t, kSprayTableSize>& table) { sprayTable_ = table; }
    // A random start position in the table for one spray stamp.
    int randomSprayPosition();

    // Setters that keep derived data up to date and tell the listeners.
    void setTool(int tool);
    void setColours(std::uint8_t drawing, std::uint8_t background);
    void setPenWidth(int width);
    void setPenForm(int form);
    void setPattern(int pattern);
    void setPatternInvert(bool invert);
    void setOpacity(int percent);
    void setPenEffect(int effect);
    void setEffectStrength(int percent);
    // Right click with an active effect: lighten ↔ darken, index up ↔ index down.
    void swapPenEffect();

    // Listeners are told after any change made through the setters (or after
    // notifyChanged() by code that changes fields directly).
    using Listener = std::function<void()>;
    int addListener(Listener listener);
    void removeListener(int id);
    void notifyChanged();

private:
    Plane penMask_;
    int penMaskWidth_ = 0;
    std::array<std::uint16_t, kSprayTableSize> sprayTable_{};
    std::minstd_rand random_;
    std::map<int, Listener> listeners_;
    int nextListener_ = 1;
};

} // namespace kelo
