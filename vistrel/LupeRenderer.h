#pragma once
// One repaint of the loupe, from the settings and the pointer to the picture.
//
// 1. The area is the loupe's window rectangle; with MOUSEPURSUIT it is a
//    rectangle of the loupe's size centred on the pointer.
// 2. With AUTOMOVE the window is moved so that its centre lies on the pointer
//    (and, without MOUSEPURSUIT, the area moves with it in the same repaint).
// 3. The source has the size cw = W · 100 / zoom x, ch = H · 100 / zoom y
//    (W × H the area) and its corner at
//      x = offset x · (W − cw) / 200 + (W − cw) / 2 + area.left
//      y = offset y · (H − ch) / 200 + (H − ch) / 2 + area.top
//    in integer arithmetic; offset 100 puts the source's far side on the
//    area's far side.
// 4. Only the source is captured. The loupe's own window is left out of the
//    capture, except with MOUSEPURSUIT and TRANSDRAW and without AUTOMOVE,
//    where the screen is taken as it is seen, the loupe and every
//    semi-transparent window included.
// 5. With SHOWCURSOR the pointer image is drawn into the captured source at
//    the pointer less its hot spot, when the pointer lies in the source.
// 6. The source is stretched over the whole picture, mirrored (REV_X, REV_Y)
//    and inverted (REV_COLOR) as asked; then the border (LUPELINE).
#include "vistrel/Geometry.h"
#include "vistrel/LupeSettings.h"
#include "vistrel/PixelImage.h"
#include "vistrel/Platform.h"

namespace vistrel {

struct FrameGeometry {
    Rect window;  // where the loupe stands for this picture
    Rect area;    // the magnified area
    Rect source;  // what is captured
    CaptureMode capture = CaptureMode::WithoutLupe;
};

// Step 3 alone.
Rect sourceRect(const Rect& area, int zoomX, int zoomY, int offsetX, int offsetY);

// Steps 1–4 for a loupe standing at `window` with the pointer at `pointer`.
FrameGeometry frameGeometry(const LupeSettings& s, Point pointer, const Rect& window);

// Draws the pointer image into `source` (which shows the desktop rectangle
// `where`) when the pointer lies inside it.
void drawCursor(PixelImage& source, const Rect& where, Point pointer, const CursorImage& cursor);

class LupeRenderer {
public:
    // Captures and draws one picture of g.area's size into `out`.
    void render(const LupeSettings& s, const FrameGeometry& g, Point pointer, ScreenAccess& screen, PixelImage& out);

private:
    PixelImage source_;
    CursorImage cursor_;
};

} // namespace vistrel
