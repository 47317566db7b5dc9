#pragma once
// CSelectedShowArea: the floating selection of one canvas view.
//
// A selection holds its own copy of the selected pixels (the front plane) and
// of the pixels they cover (the back plane); the edit layer always shows the
// front plane stamped in place. Three byte planes of width × height, row-major:
//   enable  1 = the cell belongs to the selection;
//   front   the selection's own pixels (palette indices);
//   back    the edit-layer pixels the stamped front covers (the background
//           colour where nothing has been covered yet).
// The bounds may lie partly outside the image; cells outside are kept but
// never written to or read from the layer. The border segment list (one
// record per boundary side of the enable plane) is what the canvas draws as
// the marching border, and it is the presence flag: a selection exists
// exactly when the list is not empty.
//
// The front plane is refreshed from the layer by loadFront() at the start of
// every operation that works on the selected pixels, since drawing tools may
// have painted inside the selection meanwhile. After the operation the
// result goes back with restamp() (restore the back plane at the enable
// cells, then stamp the front opaque). Every change of the layer here is
// followed by the view's commit of the touched rectangle, so that the stroke
// base copy stays equal to the edit layer; the class tells which rectangle
// it touched through lastTouched().
//
// ---------------------------------------------------------------------------
// How a transform or an effect works on the selection (flips, stretch,
// rotate, shift, the image effects), run through ViewSelection::transform():
//
//     view.selection().transform(57, [](CSelectedShowArea& s) {
//         // s.front(), s.enable(), s.back(): the planes, front freshly loaded,
//         // the old position already restored into the layer.
//         SelectionPlanes p;                      // new planes (any size)
//         if (!s.makePlanes(p, s.width(), s.height(), "void CSelectedShowArea::LRFlip()"))
//             return false;                       // nothing changed yet
//         ... fill p.enable, p.front, p.back ...
//         s.replacePlanes(std::move(p), s.bounds());   // SetData runs
//         return true;
//     });
//
// transform() makes the temporary whole-image selection when there is none,
// loads the front, records the undo kind first (the whole-selection record,
// SelectionStateRecord, unless the kind is registered otherwise), restores,
// runs the function, stamps opaque, rewrites the draw-enable mask, commits
// and repaints the union of the old and new rectangle, and releases the
// temporary selection again. Without a selection the whole image is kept in
// the record; with one, the restamp record (see SelectionRecords.h) holds the
// planes before, which undoes any change of size exactly. The rotations and
// the stretch (59–61) are registered with it already. A kind that is its own
// inverse (57, 58) registers SelfInverseRecord running the same transform
// again without recording:
//     table.add(57, std::make_shared<SelfInverseRecord>([](ViewSelection& v) {
//         return v.transform(57, mirrorLeftRight, false); }));
//
// The clipboard and selection files: state() and setState() give and take
// the whole selection (bounds and the three planes); a paste is setState()
// of a selection whose back plane is the background colour, followed by
// restamp() when the pasted pixels must show at once.
// ---------------------------------------------------------------------------
#include "kelo/editing/canvas/CanvasRect.h"
#include "kelo/base/Allocation.h"

#include <cstdint>
#include <vector>

namespace kelo {

class CKelodrawView;
class CSelectedArea;

// One side of a cell on the border of the enable plane, in image coordinates.
struct BorderSegment {
    std::int32_t x, y;
    std::uint8_t side;  // kSideTop, kSideRight, kSideBottom or kSideLeft
};
constexpr std::uint8_t kSideTop = 1, kSideRight = 2, kSideBottom = 4, kSideLeft = 8;

struct SelectionPlanes {
    Plane enable, front, back;
};

// The whole state of a selection (undo records, the clipboard, layer switches).
struct SelectionState {
    bool exists = false;
    CanvasRect bounds;
    SelectionPlanes planes;
};

class CSelectedShowArea {
public:
    explicit CSelectedShowArea(CKelodrawView& view);

    bool exists() const { return !segments_.empty(); }
    const CanvasRect& bounds() const { return bounds_; }
    int width() const { return bounds_.width(); }
    int height() const { return bounds_.height(); }
    Plane& enable() { return planes_.enable; }
    Plane& front() { return planes_.front; }
    Plane& back() { return planes_.back; }
    const Plane& enable() const { return planes_.enable; }
    const Plane& front() const { return planes_.front; }
    const Plane& back() const { return planes_.back; }
    const std::vector<BorderSegment>& segments() const { return segments_; }
    // Whether the image pixel is under an enable cell.
    bool selects(int x, int y) const;

    // ---- creation and combination (the caller records the undo kind first) ----
    // A new selection from the builder's mask; none when the builder has no mask.
    bool AreaSet(const CSelectedArea& mask);
    // The whole image (bounds 0, 0, width − 1, height − 1, enable all 1).
    bool AreaSetWhole();
    // The whole image less the cells over the background colour (except) or
    // less the others (!except), shrunk.
    bool AreaSetBackground(bool except);
    // Whether adding the mask stays within 4000 × 4000 (message shown when not).
    bool canAdd(const CSelectedArea& mask);
    bool AreaAdd(const CSelectedArea& mask);
    // Text with a fill colour: a new selection / an addition whose cells show
    // `colour` over the real pixels under them.
    bool AreaSetStr(const CSelectedArea& mask, std::uint8_t colour);
    bool AreaAddStr(const CSelectedArea& mask, std::uint8_t colour);
    bool AreaSub(const CSelectedArea& mask);

    // ---- planes and border ----
    bool SetData();
    bool DataWare();
    // New planes of w × h (enable 0, front and back the background colour).
    bool makePlanes(SelectionPlanes& out, int w, int h, const char* place) const;
    bool DataMalloc(int w, int h) { return makePlanes(planes_, w, h, "CSelectedShowArea::DataMalloc()"); }
    // Takes new planes and bounds, rebuilds the border (released when empty).
    bool replacePlanes(SelectionPlanes planes, const CanvasRect& bounds);
    void release();
    SelectionState state() const;
    bool setState(SelectionState state);

    // ---- the layer ----
    // Front ← stroke base copy (or the preview copy while a preview is open).
    void loadFront();
    // Edit layer ← back plane at every enable cell (position + offset).
    void restore(int dx = 0, int dy = 0);
    // Back ← edit layer, edit layer ← front at every enable cell.
    void stampOpaque(int dx = 0, int dy = 0);
    // Back ← edit layer over the rectangle; the enable cells passing the tone
    // pattern (and, with enable_colorkey2, not of the background colour) blend
    // the front over the layer through the opacity table.
    void stampBlended(int dx = 0, int dy = 0);
    // restore() then stampOpaque() in place.
    void restamp() {
        restore();
        stampOpaque();
    }
    void translate(int dx, int dy);
    // The image rectangle the layer operations above touched since the last call
    // (clipped to the image; empty when none).
    CanvasRect takeTouched();

    // The saved front of an effect preview (empty when none is open).
    void beginPreview();
    void endPreview();
    bool previewOpen() const { return !preview_.empty(); }

    // ---- commands on the planes (front loaded by the caller where needed) ----
    void fillFront(std::uint8_t colour);
    bool invert();
    bool outline();
    // False after "これ以上拡張出来ません" (nothing changes).
    bool grow();
    bool shrink();
    void swapFrontBack();
    // Front cells of the background colour become `white`, all others `black`.
    void maskColours(std::uint8_t white, std::uint8_t black);
    // The tone-passing selected front pixels are drawn over the back plane.
    void drawOntoBack();

private:
    struct Span {
        int left, top, x0, x1, y0, y1;
    };
    bool insidePart(int dx, int dy, Span& s);
    template <class F> void forRows(int dx, int dy, Plane& layer, F&& f);
    bool passesTone(int ix, int iy, std::uint8_t frontPixel) const;
    void touch(const CanvasRect& r);

    CKelodrawView& view_;
    CanvasRect bounds_;
    SelectionPlanes planes_;
    Plane preview_;
    std::vector<BorderSegment> segments_;
    CanvasRect touched_;
};

} // namespace kelo
