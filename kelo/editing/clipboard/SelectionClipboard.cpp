#include "kelo/editing/clipboard/SelectionClipboard.h"

#include "kelo/base/Reporter.h"
#include "kelo/editing/canvas/KelodrawView.h"
#include "kelo/editing/clipboard/SelectionShape.h"
#include "kelo/editing/selection/ViewSelection.h"

#include <algorithm>
#include <cstdio>

namespace kelo {
namespace {

constexpr const char* kCopyPlace = "void CSelectedShowArea::Copy";

// Floor division of a coordinate by a (positive) unit, times the unit.
int snapDown(int v, int unit) {
    const int q = v / unit - ((v % unit) < 0 ? 1 : 0);
    return q * unit;
}

// The layers laid over one another under the selection (the layer copies).
void layOverLayers(const CKelodrawDoc& doc, const CSelectedShowArea& a, bool visibleOnly, std::uint8_t bg,
                   Plane& out) {
    const CanvasRect& b = a.bounds();
    const int w = a.width();
    const CanvasRect in = b.intersected({0, 0, doc.width - 1, doc.height - 1});
    std::fill(out.begin(), out.end(), bg);
    for (int li = doc.layerCount - 1; li >= 0; --li) {
        const LayerRecord& layer = doc.layer(li);
        if (visibleOnly && !layer.visible) continue;
        if (li == doc.editLayer) {
            // The edit layer gives its front plane (cells outside the image too).
            for (std::size_t i = 0; i < out.size(); ++i)
                if (a.enable()[i] && a.front()[i] != bg) out[i] = a.front()[i];
            continue;
        }
        for (int y = in.top; y <= in.bottom && !in.empty(); ++y) {
            const std::size_t cell = std::size_t(y - b.top) * w + std::size_t(in.left - b.left);
            const std::uint8_t* e = &a.enable()[cell];
            const std::uint8_t* p = &layer.plane[std::size_t(y) * doc.width + in.left];
            std::uint8_t* d = &out[cell];
            for (int x = 0; x < in.width(); ++x)
                if (e[x] && p[x] != bg) d[x] = p[x];
        }
    }
}

std::string formatFour(int a, int b, int c, int d) {
    char text[64];
    std::snprintf(text, sizeof text, "%d, %d, %d, %d", a, b, c, d);
    return text;
}

} // namespace

bool canCopySelection(CKelodrawView& view) {
    const ViewSelection& s = view.selection();
    return !s.polygonOpen() && !s.moving() && !s.continuousDrawing() && view.state().tool != kToolContinuousDraw;
}

bool copySelection(CKelodrawView& view, CopySource source, SelectionCopy& out) {
    if (!canCopySelection(view)) return false;
    CSelectedShowArea& a = view.selection().area();
    // Without a selection the whole image is copied through a temporary one.
    const bool temporary = !a.exists();
    if (temporary && !a.AreaSetWhole()) return false;
    struct Temporary {
        CSelectedShowArea& area;
        bool on;
        ~Temporary() {
            if (on) area.release();
        }
    } releaseAfter{a, temporary};

    a.loadFront();
    const std::uint8_t bg = view.state().col2;
    ClipboardPicture picture;
    picture.width = a.width();
    picture.height = a.height();
    picture.indexed = true;
    picture.palette = view.document().palette;
    if (!allocate(picture.indices, a.enable().size(), kCopyPlace, false)) return false;
    if (source == CopySource::Selection) {
        for (std::size_t i = 0; i < picture.indices.size(); ++i)
            picture.indices[i] = a.enable()[i] ? a.front()[i] : bg;
    } else {
        layOverLayers(view.document(), a, source == CopySource::VisibleLayers, bg, picture.indices);
    }
    std::optional<std::string> shape = makeShapeRecord(a.enable());
    if (!shape) return false;
    out.picture = std::move(picture);
    out.shape = std::move(*shape);
    return true;
}

bool cutSelection(CKelodrawView& view) {
    if (!canCopySelection(view)) return false;
    const std::uint8_t bg = view.state().col2;
    return view.selection().transform(38, [bg](CSelectedShowArea& a) {
        a.fillFront(bg);
        return true;
    });
}

std::pair<int, int> pastePosition(CKelodrawView& view, int width, int height, const PasteRequest& request) {
    const Options& o = view.options();
    const CSelectedShowArea& a = view.selection().area();
    if (o.enable_paste_selpos && a.exists()) return {a.bounds().left, a.bounds().top};
    const int ux = view.editUnitWidth(), uy = view.editUnitHeight();
    if (request.place == PastePlace::Menu || request.colourIndex) {
        int left = std::max(0, view.scrollX()), top = std::max(0, view.scrollY());
        if (o.enable_edit_unit) {
            left = snapDown(left, ux);
            top = snapDown(top, uy);
        }
        return {left, top};
    }
    const int x = view.currentX(), y = view.currentY();
    if (o.enable_edit_unit) return {snapDown(x, ux), snapDown(y, uy)};
    return {x - width / 2, y - height / 2};
}

bool pasteSelection(CKelodrawView& view, const ClipboardPicture& picture, std::optional<std::string_view> shapeRecord,
                    const PasteRequest& request) {
    if (view.state().tool == kToolContinuousDraw) return false;
    Reporter& reporter = view.reporter();
    if (!acceptPictureSize(true, picture.width, picture.height, reporter) || !picture.valid()) return false;
    if (request.colourIndex && !picture.indexed) {
        reporter.message("256色以外の画像は作成出来ません", "KELO", MessageIcon::Warning);
        return false;
    }
    // A curve, a chain or a polygon left open is finished as drawn so far.
    view.finishOpenWork();
    ViewSelection& selection = view.selection();
    CSelectedShowArea& area = selection.area();
    if (selection.canvasBusy()) return false;

    SelectionState state;
    state.exists = true;
    if (!area.makePlanes(state.planes, picture.width, picture.height, "CSelectedShowArea::Paste")) return false;
    if (request.colourIndex) {
        std::copy(picture.indices.begin(), picture.indices.end(), state.planes.front.begin());
    } else {
        NearestColour nearest(view.document().palette);
        if (!matchPicture(picture, nearest, state.planes.front)) return false;
    }
    std::optional<Plane> shape;
    if (shapeRecord) shape = shapeFromRecord(*shapeRecord, picture.width, picture.height);
    if (shape)
        state.planes.enable = std::move(*shape);
    else
        std::fill(state.planes.enable.begin(), state.planes.enable.end(), 1);

    // The pixels of the current selection stay in the layer as they are.
    area.loadFront();
    const auto [left, top] = pastePosition(view, picture.width, picture.height, request);
    state.bounds = CanvasRect::fromSize(left, top, picture.width, picture.height);
    return selection.setSelection(request.record ? 63 : -1, std::move(state), true);
}

std::string selectionCornersText(const CanvasRect& b) { return formatFour(b.left, b.top, b.right, b.bottom); }

std::string selectionSizeText(const CanvasRect& b) { return formatFour(b.left, b.top, b.width(), b.height()); }

} // namespace kelo
