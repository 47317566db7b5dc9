// The commands that choose a tool (ID_ZOOM … ID_SELECT_COLOR). They sit in
// no menu (the edit toolbar shows the tools); as commands of the main window
// they carry the shortcut keys of their names.
#include "kelo/shell/gui/MainFrame.h"

#include "kelo/editing/DrawingState.h"
#include "kelo/editing/ToolTable.h"

#include <QAction>

namespace kelo {

void MainFrame::addToolCommands() {
    for (const ToolInfo& t : toolTable()) {
        const int tool = t.tool;
        QAction* a = commands_.add(t.name, t.caption, [this, tool] { state_.setTool(tool); });
        commands_.checkedWhen(a, [this, tool] { return state_.tool == tool; });
    }
}

} // namespace kelo
