#pragma once
// The selection's clipboard commands on a canvas view, without any toolkit:
// what a copy puts on the clipboard, cut, the pastes and the text copies. The
// Edit menu (kelo/shell/gui/EditMenu.cpp) moves the results to and from the
// desktop clipboard.
//
// Copy: the selection's pixels as an indexed picture with the document
// palette (front pixels where selected, the background colour elsewhere) and
// its shape as a "KELO VIEW" record (SelectionShape.h). The layer copies lay
// the layers over one another instead: from the bottom layer to the top, a
// selected cell takes the layer's pixel unless that is the background colour,
// the edit layer giving its front plane; the visible-layer copy skips hidden
// layers. Without a selection the whole image is copied.
//
// Paste: a picture becomes a new floating selection (kind 63), stamped at
// once: every colour matched to the nearest palette entry, or, for the
// colour-index paste, the picture's own indices taken as they are. The shape
// record selects the cells it marks when it was made for a picture of this
// size; otherwise every cell is selected. Where it lands: with
// enable_paste_selpos and a selection, at that selection's top-left; from the
// menus at the top-left pixel the window shows; at the pointer otherwise
// (centred on it, or its top-left at the pointer snapped down to the edit
// unit). Menu placements snap down to the edit unit too when it is on.
#include "kelo/editing/canvas/CanvasRect.h"
#include "kelo/editing/clipboard/ClipboardPicture.h"

#include <optional>
#include <string>
#include <string_view>

namespace kelo {

class CKelodrawView;

enum class CopySource {
    Selection,      // ID_MENU_COPY, ID_MENU_CUT
    VisibleLayers,  // ID_MENU_COPY_LAYER_VIEW
    AllLayers,      // ID_MENU_COPY_LAYER_ALL
};

struct SelectionCopy {
    ClipboardPicture picture;  // indexed, the document palette
    std::string shape;         // the "KELO VIEW" record
};

// Whether the copies can run now: not while a polygon is being placed, the
// selection is dragged or continuous drawing (tool 19) is active.
bool canCopySelection(CKelodrawView& view);

// False when the copy cannot run now or memory ran out (after its message).
bool copySelection(CKelodrawView& view, CopySource source, SelectionCopy& out);

// The second half of ID_MENU_CUT, once its copy is on the clipboard: kind 38,
// the selection's pixels become the background colour (the selection stays;
// without one, the whole edit layer).
bool cutSelection(CKelodrawView& view);

enum class PastePlace { Menu, Pointer };

struct PasteRequest {
    bool colourIndex = false;  // ID_MENU_PASTE_COLOR_INDEX
    PastePlace place = PastePlace::Menu;
    bool record = true;        // kind 63; false when the caller recorded already (a new layer)
};

// Refused while tool 19 is active (false, nothing shown), for a picture of a
// refused size, and for a colour-index paste of a picture that is not
// indexed ("256色以外の画像は作成出来ません"). Open work (a curve, a chain, a
// polygon being placed) is finished first. `shapeRecord`: the private record
// found beside the picture, if any.
bool pasteSelection(CKelodrawView& view, const ClipboardPicture& picture, std::optional<std::string_view> shapeRecord,
                    const PasteRequest& request);

// Where a paste of a width × height picture lands (left, top).
std::pair<int, int> pastePosition(CKelodrawView& view, int width, int height, const PasteRequest& request);

// ID_MENU_SELECTED_TEXT_COPY: "left, top, right, bottom";
// ID_MENU_SELECTED_TEXT_COPY_2: "x, y, width, height".
std::string selectionCornersText(const CanvasRect& bounds);
std::string selectionSizeText(const CanvasRect& bounds);

} // namespace kelo
