#pragma once
// CSelectedArea: the selection builder of one canvas view. The selection tools
// (13–18), the colour list and the text tool turn their input into a byte mask
// over a bounding rectangle of the image; the finished mask is handed to the
// view's floating selection (CSelectedShowArea), which keeps the selection.
// The builder only produces masks.
//
// The outline list is the path a tool traced (also what the canvas shows as
// the rubber band while the button is down). MakeEnable turns a closed outline
// into a mask: undecided cells that cannot reach the border of the bounding
// rectangle without crossing the outline are inside. The interior and the
// same-colour region are found with the run search of the fill tool, so the
// extra memory is one byte map plus a front of pending runs, never a record
// per pixel.
//
// Mask values: 0 not selected, 1 selected (2 only while MakeEnable works).
#include "kelo/editing/canvas/CanvasRect.h"
#include "kelo/base/Allocation.h"

#include <array>
#include <cstdint>
#include <vector>

namespace kelo {

class CKelodrawView;
class TextRenderer;
struct TextStyle;

// The kind of a plain mask; the text tool stores its fill colour choice
// (0–3) instead, which makes the floating selection paint the text.
constexpr std::uint8_t kMaskKindPlain = 4;

struct SelPoint {
    std::int16_t x, y;
    friend bool operator==(const SelPoint&, const SelPoint&) = default;
};

class CSelectedArea {
public:
    explicit CSelectedArea(CKelodrawView& view);

    // ---- state ----
    const CanvasRect& bounds() const { return bounds_; }
    int width() const { return bounds_.width(); }
    int height() const { return bounds_.height(); }
    bool hasMask() const { return !mask_.empty(); }
    const Plane& mask() const { return mask_; }
    std::uint8_t maskAt(int x, int y) const { return mask_[std::size_t(y) * width() + x]; }  // mask coordinates
    std::uint8_t kind() const { return kind_; }
    const std::vector<SelPoint>& outline() const { return points_; }

    // The list and the mask are freed; the bounds become (x, y, x, y).
    void reset(int x, int y);
    // A mask made elsewhere (width × height of `bounds`, values 0/1).
    void setMask(const CanvasRect& bounds, Plane mask, std::uint8_t kind = kMaskKindPlain);

    // ---- tracing ----
    // One point at the tail of the outline list. False when memory ran out.
    bool Add(int x, int y);
    // A straight line into the list (with the freehand tool and sel_clip, the
    // end points are clamped to the image first).
    void line(int x0, int y0, int x1, int y1, bool includeFirst, bool repaint, bool growBounds);
    // The outline of a rectangle (corner radius pen_box_circle unless `plain`)
    // and of an ellipse inside a rectangle; the bounds grow to hold them.
    void rectangle(int x0, int y0, int x1, int y1, bool plain = false);
    void ellipse(int x0, int y0, int x1, int y1);

    // ---- the polygon (tool 16) ----
    // First press: reset to (x, y) and place the first vertex.
    void polygonStart(int x, int y);
    // The rubber band from the last vertex to (x, y) replaces the previous one.
    void polygonRubber(int x, int y, bool repaint);
    // A further press: the rubber band to (x, y) becomes a placed segment.
    void polygonPlace(int x, int y);
    // Right click: removes the rubber band and the last placed segment, then
    // traces the rubber band to (x, y) again. False when no placed segment was
    // left: the polygon is abandoned (builder reset, list cleared).
    bool polygonRemoveLast(int x, int y);
    // Double click: the line from the last vertex back to the first one.
    void polygonClose();
    int polygonSegments() const { return int(segments_.size()); }

    // ---- masks ----
    // The interior fill of the outline (tools 13–16); then the colour-key cut
    // without shrinking. False after an allocation message.
    bool MakeEnable();
    // The same-colour region under (x, y), 4-connected (tool 17). False when
    // (x, y) is outside the image or memory ran out.
    bool PaintGet(int x, int y);
    // Every pixel of the image whose index lies under the traced path (tool 18);
    // then the colour-key cut with shrinking.
    bool SelColor();
    // Every pixel of the edit layer whose index is flagged, shrunk (the colour list).
    bool selectColours(const std::array<std::uint8_t, 256>& flags);
    // Shrinks the bounds and the mask to the selected cells; with none the
    // builder is reset to (0, 0) without a mask.
    bool DataWear();
    // With enable_colorkey, cells over background-colour pixels are dropped and
    // the mask is shrunk; without it the mask is shrunk only when asked.
    bool colourKeyCut(bool shrink);
    // The text mask centred on (x, y). False (nothing changes) when the text
    // is 4000 pixels or more in either direction (message shown) or memory ran out.
    bool DrawString(int x, int y, const TextStyle& style, TextRenderer& renderer);

private:
    struct PolygonSegment {
        int points;
        CanvasRect rect;
        int prevX, prevY;
    };
    const Plane& sourcePlane(Plane& composed);
    bool addRegionBorder();
    void removeTail(std::size_t count);
    void polygonBounds();

    CKelodrawView& view_;
    CanvasRect bounds_{0, 0, 0, 0};
    std::vector<SelPoint> points_;
    Plane mask_;
    std::uint8_t kind_ = kMaskKindPlain;
    // polygon state
    CanvasRect rubberRect_{0, 0, 0, 0};
    int rubberPoints_ = 0;
    int lastX_ = 0, lastY_ = 0;
    int firstX_ = 0, firstY_ = 0;
    std::vector<PolygonSegment> segments_;
};

} // namespace kelo
