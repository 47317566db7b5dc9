#include "kelo/editing/fill/PenPaint.h"

#include "kelo/editing/fill/Gradient.h"
#include "kelo/editing/fill/PaintSearch.h"
#include "kelo/base/Allocation.h"

#include <algorithm>
#include <memory>

namespace kelo {
namespace {

// Sends allocation failures to the given reporter while it lives.
class ReporterScope {
public:
    explicit ReporterScope(Reporter* r) : saved_(allocationReporter()), active_(r != nullptr) {
        if (active_) setAllocationReporter(r);
    }
    ~ReporterScope() {
        if (active_) setAllocationReporter(saved_);
    }
    ReporterScope(const ReporterScope&) = delete;
    ReporterScope& operator=(const ReporterScope&) = delete;

private:
    Reporter* saved_;
    bool active_;
};

// Type 1: region cells on the image border or next to an unmarked cell become 2.
void markInnerOutline(std::uint8_t* map, int w, int h, const CanvasRect& r) {
    for (int y = r.top; y <= r.bottom; ++y) {
        std::uint8_t* row = map + std::size_t(y) * w;
        for (int x = r.left; x <= r.right; ++x) {
            if (row[x] != 1) continue;
            if (x == 0 || y == 0 || x == w - 1 || y == h - 1 || row[x - 1] == 0 || row[x + 1] == 0 ||
                row[x - w] == 0 || row[x + w] == 0)
                row[x] = 2;
        }
    }
}

// Type 2: writable unmarked 4-neighbours of region cells become 2; the
// rectangle grows by one pixel on each side, within the image.
void markOuterOutline(std::uint8_t* map, const std::uint8_t* enable, int w, int h, CanvasRect& r) {
    auto touch = [&](std::size_t i) {
        if (map[i] == 0 && (!enable || enable[i] != 0)) map[i] = 2;
    };
    for (int y = r.top; y <= r.bottom; ++y) {
        const std::size_t o = std::size_t(y) * w;
        for (int x = r.left; x <= r.right; ++x) {
            if (map[o + x] != 1) continue;
            if (y > 0) touch(o + x - w);
            if (y < h - 1) touch(o + x + w);
            if (x > 0) touch(o + x - 1);
            if (x < w - 1) touch(o + x + 1);
        }
    }
    r = {std::max(r.left - 1, 0), std::max(r.top - 1, 0), std::min(r.right + 1, w - 1), std::min(r.bottom + 1, h - 1)};
}

const CKelodrawDoc* usableTexture(const PenPaintInput& in) {
    const CKelodrawDoc* t = in.texture;
    if (!t) return nullptr;
    if (std::find(in.openImages.begin(), in.openImages.end(), t) == in.openImages.end()) return nullptr;
    if (t->width <= 0 || t->height <= 0 || t->layerCount == 0 || t->editLayer >= t->layerCount ||
        !t->layers[t->editLayer] || t->layers[t->editLayer]->plane.size() < t->planeSize())
        return nullptr;
    return t;
}

} // namespace

PenPaintInput penPaintSettings(const DrawingState& state) {
    PenPaintInput in;
    in.patternPass = state.patternPass();
    in.patterns = &state.patterns;
    in.patternInvert = state.patternInvert;
    in.col1 = state.col1;
    in.col2 = state.col2;
    in.paintType = state.options.pen_paint_type;
    in.paintGrad = state.options.pen_paint_grad;
    in.tone = state.tone;
    in.relativeGradient = state.relativeGradient;
    in.texture = state.texture;
    return in;
}

PenPaintResult PenPaint(const PenPaintInput& in, int x, int y, CanvasRect& changeRect) {
    CKelodrawDoc& doc = *in.doc;
    const int w = doc.width, h = doc.height;
    if (x < 0 || y < 0 || x >= w || y >= h) return PenPaintResult::Outside;
    changeRect = {x, y, x, y};

    ReporterScope reporterScope(in.reporter);
    std::uint8_t* layer = doc.edit().plane.data();
    const std::uint8_t* base = in.base->data();
    const std::uint8_t* enable = in.enable && !in.enable->empty() ? in.enable->data() : nullptr;

    Plane map;
    if (!allocate(map, doc.planeSize(), "void CKelodrawView::PenPaint()")) return PenPaintResult::Failed;

    // Mark the region.
    const SearchPlanes planes{layer, enable, map.data(), w, h};
    CanvasRect rect;
    bool searched = true;
    switch (in.paintType) {
    case kPaintRow: searched = PenPaintSearchHorizontal(planes, x, y, rect); break;
    case kPaintColumn: searched = PenPaintSearchVertical(planes, x, y, rect); break;
    default: searched = PaintSearch(planes, x, y, rect); break;
    }
    changeRect = rect;
    if (!searched) return PenPaintResult::Failed;

    std::uint8_t paintValue = 1;
    if (in.paintType == kPaintInnerOutline) {
        markInnerOutline(map.data(), w, h, rect);
        paintValue = 2;
    } else if (in.paintType == kPaintOuterOutline) {
        markOuterOutline(map.data(), enable, w, h, rect);
        changeRect = rect;
        paintValue = 2;
    }

    // Decide how to paint.
    const bool gradient = in.paintGrad >= kGradientVertical && in.paintGrad <= kGradientRectangular;
    const CKelodrawDoc* texture = gradient ? nullptr : usableTexture(in);
    Plane tone;
    std::optional<GradientPositions> positions;
    std::unique_ptr<NearestColour> ownNearest;
    if (gradient) {
        NearestColour* nearest = in.nearest;
        if (!nearest) {
            ownNearest = std::make_unique<NearestColour>(doc.palette);
            nearest = ownNearest.get();
        }
        CanvasRect extent{0, 0, w - 1, h - 1};
        if (in.relativeGradient)
            extent = rect;
        else if (in.selectionBounds && !in.selectionBounds->empty())
            extent = *in.selectionBounds;
        positions.emplace(in.paintGrad, extent);
        if (!GetGradTornTable(positions->first(), positions->last(), in.col1, in.col2, *nearest, tone))
            return PenPaintResult::Failed;
    }

    // Paint.
    const std::uint8_t* opacity = in.opacity;
    for (int py = rect.top; py <= rect.bottom; ++py) {
        const std::size_t o = std::size_t(py) * w;
        const std::uint8_t* mapRow = map.data() + o;
        const std::uint8_t* pass = in.patternPass.data() + (py & 3) * 4;
        const std::uint8_t* baseRow = base + o;
        std::uint8_t* out = layer + o;
        const std::uint8_t* texRow = nullptr;
        if (texture) texRow = texture->layers[texture->editLayer]->plane.data() + std::size_t(py % texture->height) * texture->width;
        for (int px = rect.left; px <= rect.right; ++px) {
            if (mapRow[px] != paintValue || pass[px & 3] == 0) continue;
            if (gradient) {
                const ToneEntry e = toneEntry(tone, positions->position(px, py));
                std::uint8_t colour = e.colour;
                if (in.tone) {
                    const bool cellSet = (*in.patterns)[e.level & 15][(px & 3) * 4 + (py & 3)] != 0;
                    if (cellSet == in.patternInvert) colour = e.next;
                }
                out[px] = opacity[colour * 256 + baseRow[px]];
            } else if (texture) {
                out[px] = opacity[texRow[px % texture->width] * 256 + baseRow[px]];
            } else {
                out[px] = in.drawTable[baseRow[px]];
            }
        }
    }
    return PenPaintResult::Painted;
}

} // namespace kelo
