#pragma once
// The image effects and transforms as commands on a canvas view: each runs
// on the view's floating selection through ViewSelection::transform() (which
// makes the temporary whole-image selection when there is none, loads the
// front, records the undo kind, stamps the result and repaints).
//
// An effect is a PixelEffect: a function over the selection's pixels
// (EffectPixels.h) with what it needs of the view in an EffectContext.
// Commands:
//   applyEffect(view, kind, effect)     record `kind` and apply
//   EffectPreview                       the preview copy of the dialogs
//                                       (BltTablePreviewInit): preview without
//                                       recording, OK, cancel
// The transforms have their own commands (flip, stretch, rotate, continuous
// rotate, shift); stretch and the rotations run without a selection resize the
// canvas to the result. The undo kinds are registered by
// registerEffectHistoryKinds().
#include "kelo/editing/effects/ColourTables.h"
#include "kelo/editing/effects/CustomFilter.h"
#include "kelo/editing/effects/EffectPixels.h"
#include "kelo/editing/canvas/CanvasRect.h"
#include "kelo/editing/history/HistoryRecord.h"

#include <functional>

namespace kelo {

class CKelodrawView;

struct EffectContext {
    const Palette& palette;
    NearestColour& nearest;
    std::uint8_t col1, col2;
    RowProgress progress;  // may be empty
};

using PixelEffect = std::function<void(EffectPixels&, EffectContext&)>;

// Undo kinds of the effects.
enum EffectKind : int {
    kKindBlur = 41,
    kKindBlur2 = 42,
    kKindEmboss = 43,
    kKindEmboss2 = 44,
    kKindContour = 45,
    kKindMosaic = 46,
    kKindInvert = 47,
    kKindGray = 48,
    kKindLighten = 49,
    kKindBright = 50,
    kKindSlide = 51,
    kKindChannels = 52,
    kKindShadow = 53,
    kKindOutline = 54,
    kKindFlipLR = 57,
    kKindFlipUD = 58,
    kKindRotate = 59,
    kKindRotateCont = 60,
    kKindStretch = 61,
    kKindShift = 62,
    kKindSwap = 74,
    kKindReplace = 75,
    kKindButton = 78,
    kKindCustom = 80,
};

// ---- the effects ----
PixelEffect blurEffect(int radius);
PixelEffect embossEffect(int strength);
PixelEffect contourEffect();
PixelEffect mosaicEffect(int blockWidth, int blockHeight);
PixelEffect invertEffect();
PixelEffect grayscaleEffect();
PixelEffect lightenEffect();
PixelEffect brightnessEffect(int percent);
PixelEffect slideEffect(int slide, bool loop);
PixelEffect channelEffect(const ChannelOperations& ops);
PixelEffect swapEffect(ChannelSwap swap);
PixelEffect replaceEffect(int before, int after);
PixelEffect manyToOneEffect(const std::array<std::uint8_t, 256>& marked, int after);
struct ButtonSettings {
    int width = 4, up = 60, down = -60, left = 40, right = -40;
};
PixelEffect buttonEffect(const ButtonSettings& s);
PixelEffect customFilterEffect(const CustomFilter& filter, const std::array<bool, 3>& channels);

// The view's palette with its nearest-colour lookup brought up to date.
EffectContext effectContext(CKelodrawView& view, RowProgress progress = {});

// Records `kind` and applies the effect to the selection (or the whole edit layer).
bool applyEffect(CKelodrawView& view, int kind, const PixelEffect& effect, const RowProgress& progress = {});

// The preview of an effect dialog. Opening saves the front plane (on a
// temporary whole-image selection when there is none); show() applies an
// effect to the saved pixels without recording; accept() puts the saved
// pixels back, records `kind` and applies; cancel() (also on destruction)
// puts them back and drops the copy.
class EffectPreview {
public:
    explicit EffectPreview(CKelodrawView& view);
    ~EffectPreview();
    EffectPreview(const EffectPreview&) = delete;
    EffectPreview& operator=(const EffectPreview&) = delete;

    bool open() const { return open_; }
    bool show(const PixelEffect& effect, const RowProgress& progress = {});
    bool accept(int kind, const PixelEffect& effect, const RowProgress& progress = {});
    void cancel();

private:
    void restamp(const PixelEffect* effect, const RowProgress& progress);
    CKelodrawView& view_;
    bool open_ = false;
    bool temporary_ = false;
};

// ---- shadow and outline: they change the edit layer outside the selection ----
struct ShadowSettings {
    int colour = 0, alpha = 100, sx = 2, sy = 2;
};
struct OutlineSettings {
    int colour = 0, alpha = 100, width = 1;
};
// Records kind 53 / 54 (the rectangle written) and applies. Only with a selection.
bool applyShadow(CKelodrawView& view, const ShadowSettings& s);
bool applyOutline(CKelodrawView& view, const OutlineSettings& s);
// The preview of the two: each show() first puts back the rectangle the last
// one changed (from the stroke base copy); accept() does the same and then
// records and applies; cancel() (also on destruction) puts it back.
class LayerEffectPreview {
public:
    explicit LayerEffectPreview(CKelodrawView& view) : view_(view) {}
    ~LayerEffectPreview() { cancel(); }
    LayerEffectPreview(const LayerEffectPreview&) = delete;
    LayerEffectPreview& operator=(const LayerEffectPreview&) = delete;
    bool showShadow(const ShadowSettings& s);
    bool showOutline(const OutlineSettings& s);
    bool acceptShadow(const ShadowSettings& s);
    bool acceptOutline(const OutlineSettings& s);
    void cancel();

private:
    CKelodrawView& view_;
    CanvasRect shown_;
};

// ---- transforms ----
bool flipSelection(CKelodrawView& view, bool leftRight, bool record = true);
// Nothing (false) when the size is that of the selection (or the image without one).
bool stretchSelection(CKelodrawView& view, int width, int height, bool linear, const RowProgress& progress = {});
// Nothing when the angle is 0.
bool rotateSelection(CKelodrawView& view, float degrees, bool linear, const RowProgress& progress = {});
// Nothing when count is 1 and start 0.
bool rotateSelectionStrip(CKelodrawView& view, float start, float step, int count, bool linear,
                          const RowProgress& progress = {});
// Kind 62 keeps (dx, dy, n); dx, dy as the walk of shiftPixels().
bool shiftSelection(CKelodrawView& view, int dx, int dy, int n, bool record = true);

// The size a transform starts from: the selection's, or the image's without one.
void transformSourceSize(CKelodrawView& view, int& width, int& height);

void registerEffectHistoryKinds(HistoryKindTable& table);

} // namespace kelo
