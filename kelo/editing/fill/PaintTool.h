#pragma once
// The paint tool (tool 12) as the canvas runs it: at the press of the stroke
// it hands the view's planes, tables and selection with the drawing state's
// settings to PenPaint, sets the view's change rectangle to the marked area
// and repaints it. The stroke's end (history kind 25, commit) stays with the
// view. Every view registers the shared instance for ID_PAINT.
#include "kelo/editing/canvas/KelodrawView.h"

#include <functional>
#include <vector>

namespace kelo {

class PaintTool : public ToolDelegate {
public:
    // The documents of the open image windows, offered as textures. Until it
    // is set, only the view's own document counts as open.
    std::function<std::vector<const CKelodrawDoc*>()> openImages;

    void buttonDown(CKelodrawView& view, int x, int y, bool right, unsigned modifiers) override;
};

PaintTool& sharedPaintTool();

} // namespace kelo
