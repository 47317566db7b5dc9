#include "kelo/editing/ToolTable.h"

#include "kelo/editing/DrawingState.h"

namespace kelo {

std::span<const ToolInfo> toolTable() {
    static constexpr ToolInfo kTools[] = {
        {ID_ZOOM, "ID_ZOOM", "ルーペ"},
        {ID_HAND, "ID_HAND", "ハンド"},
        {ID_NORMAL_PEN, "ID_NORMAL_PEN", "ペン"},
        {ID_LINE, "ID_LINE", "直線"},
        {ID_BOX, "ID_BOX", "矩形"},
        {ID_BOXFILL, "ID_BOXFILL", "矩形塗り"},
        {ID_CIRCLE, "ID_CIRCLE", "楕円"},
        {ID_CIRCLEFILL, "ID_CIRCLEFILL", "楕円塗り"},
        {ID_BEZIER, "ID_BEZIER", "ベジェ曲線"},
        {ID_EFFECT_PEN, "ID_EFFECT_PEN", "ぼかし"},
        {ID_STRING, "ID_STRING", "文字"},
        {ID_SPRAY, "ID_SPRAY", "スプレー"},
        {ID_PAINT, "ID_PAINT", "塗りつぶし"},
        {ID_SELECT_BOX, "ID_SELECT_BOX", "矩形選択"},
        {ID_SELECT_CIRCLE, "ID_SELECT_CIRCLE", "楕円選択"},
        {ID_SELECT_FREE, "ID_SELECT_FREE", "自由選択"},
        {ID_SELECT_LINE, "ID_SELECT_LINE", "多角形選択"},
        {ID_SELECT_GET, "ID_SELECT_GET", "同色範囲の選択"},
        {ID_SELECT_COLOR, "ID_SELECT_COLOR", "色選択"},
    };
    return kTools;
}

} // namespace kelo
