// The commands that choose a drawing tool (ID_ZOOM … ID_PAINT). They sit in
// no menu (the edit toolbar shows the tools); as commands of the main window
// they carry the shortcut keys of their names. The selection tools join with
// the same line when they are built.
#include "kelo/shell/gui/MainFrame.h"

#include "kelo/editing/DrawingState.h"

#include <QAction>

namespace kelo {

void MainFrame::addToolCommands() {
    struct Tool {
        int tool;
        const char* name;
        const char* caption;
    };
    constexpr Tool kTools[] = {
        {ID_ZOOM, "ID_ZOOM", "ルーペ"},          {ID_HAND, "ID_HAND", "ハンド"},
        {ID_NORMAL_PEN, "ID_NORMAL_PEN", "ペン"}, {ID_LINE, "ID_LINE", "直線"},
        {ID_BOX, "ID_BOX", "矩形"},               {ID_BOXFILL, "ID_BOXFILL", "矩形塗り"},
        {ID_CIRCLE, "ID_CIRCLE", "楕円"},         {ID_CIRCLEFILL, "ID_CIRCLEFILL", "楕円塗り"},
        {ID_BEZIER, "ID_BEZIER", "ベジェ曲線"},   {ID_EFFECT_PEN, "ID_EFFECT_PEN", "ぼかし"},
        {ID_STRING, "ID_STRING", "文字"},         {ID_SPRAY, "ID_SPRAY", "スプレー"},
        {ID_PAINT, "ID_PAINT", "塗りつぶし"},
    };
    for (const Tool& t : kTools) {
        const int tool = t.tool;
        QAction* a = commands_.add(t.name, t.caption, [this, tool] { state_.setTool(tool); });
        commands_.checkedWhen(a, [this, tool] { return state_.tool == tool; });
    }
}

} // namespace kelo
