#include "vistrel/LupeRenderer.h"

#include <algorithm>

#include "vistrel/Border.h"
#include "vistrel/Stretch.h"

namespace vistrel {

Rect sourceRect(const Rect& area, int zoomX, int zoomY, int offsetX, int offsetY) {
    const int w = area.width(), h = area.height();
    const int cw = int(std::int64_t(w) * 100 / std::max(zoomX, 1));
    const int ch = int(std::int64_t(h) * 100 / std::max(zoomY, 1));
    const int x = int(std::int64_t(offsetX) * (w - cw) / 200) + (w - cw) / 2 + area.left;
    const int y = int(std::int64_t(offsetY) * (h - ch) / 200) + (h - ch) / 2 + area.top;
    return Rect::fromSize(x, y, cw, ch);
}

FrameGeometry frameGeometry(const LupeSettings& s, Point pointer, const Rect& window) {
    FrameGeometry g;
    const int w = window.width(), h = window.height();
    const Rect aroundPointer = Rect::fromSize(pointer.x - w / 2, pointer.y - h / 2, w, h);
    g.window = s.has(kFlagAutoMove) ? aroundPointer : window;
    g.area = s.has(kFlagMousePursuit) ? aroundPointer : g.window;
    g.source = sourceRect(g.area, s.zoomX, s.zoomY, s.offsetX, s.offsetY);
    const bool seen = s.has(kFlagMousePursuit) && s.has(kFlagTransDraw) && !s.has(kFlagAutoMove);
    g.capture = seen ? CaptureMode::WithLupe : CaptureMode::WithoutLupe;
    return g;
}

void drawCursor(PixelImage& source, const Rect& where, Point pointer, const CursorImage& cursor) {
    if (!where.contains(pointer)) return;
    const int ox = pointer.x - cursor.hotSpot.x - where.left;
    const int oy = pointer.y - cursor.hotSpot.y - where.top;
    const PixelImage& c = cursor.image;
    for (int y = std::max(0, -oy); y < c.height && y + oy < source.height; ++y) {
        const std::uint32_t* in = c.row(y);
        std::uint32_t* out = source.row(y + oy);
        for (int x = std::max(0, -ox); x < c.width && x + ox < source.width; ++x)
            out[x + ox] = blendOver(in[x], out[x + ox]);
    }
}

void LupeRenderer::render(const LupeSettings& s, const FrameGeometry& g, Point pointer, ScreenAccess& screen,
                          PixelImage& out) {
    out.resize(g.area.width(), g.area.height());
    screen.capture(g.source, g.capture, source_);
    if (s.has(kFlagShowCursor) && g.source.contains(pointer) && screen.cursorImage(cursor_))
        drawCursor(source_, g.source, pointer, cursor_);
    stretchImage(source_, out, {s.has(kFlagRevX), s.has(kFlagRevY), s.has(kFlagRevColor)});
    if (s.has(kFlagLine)) drawLupeBorder(out, s.shape, s.lineWidth, s.lineColor);
}

} // namespace vistrel
