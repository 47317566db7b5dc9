#pragma once
// The main window's commands. Every menu item, toolbar button and shortcut of
// the editor is one QAction registered here once, under its command name
// ("ID_FILE_NEW", "ID_MENU_BLUR", …). Menus and toolbars place the actions;
// the shortcut keys are applied to them by name. Commands without a name of
// the shortcut table may use any unique name of their own.
//
// Each command runs inside one guard: when memory runs out anywhere in a
// command (std::bad_alloc), the allocation message is shown and the program
// goes on; the command is expected to leave its documents as they were.
//
// Whether a command is enabled or checked is asked of the functions given
// with it whenever refresh() runs (as a menu opens, and when the active image
// or its state changes), so menus, toolbars and shortcuts agree.
//
// How a subsystem adds its commands: write one file in kelo/shell/gui with a
// MainFrame member that builds its menu (see FileMenu.cpp for the pattern):
//
//     QAction* blur = commands_.add("ID_MENU_BLUR", "ぼかし(&B)", [this] { ... });
//     commands_.enabledWhen(blur, [this] { return activeImage() != nullptr; });
//     menu->addAction(blur);
//
// Shortcut keys come from the shortcut table (kelo/shell/ShortcutKeys.h) by
// command name: once setShortcutKeys() is called, every command of the table,
// registered before or after, takes its key, and its caption keeps the key
// text after a tab (a caption set later, like the undo item's, gets it too).
// Every command is added to the shortcut window, so its key works anywhere in
// that window whether or not a menu shows the command. Commands of the table
// that nobody has registered yet simply have no action.
#include "kelo/base/Allocation.h"  // runGuarded
#include "kelo/shell/ShortcutKeys.h"

#include <QObject>
#include <QString>

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

class QAction;
class QMenu;
class QWidget;

namespace kelo {

class Reporter;

class CommandRegistry : public QObject {
    Q_OBJECT
public:
    explicit CommandRegistry(QObject* parent);

    // A new command. `caption` is UTF-8. The name must not be taken yet.
    QAction* add(std::string name, const char* caption, std::function<void()> run);
    // A checkable command: `run` gets the new check state.
    QAction* addToggle(std::string name, const char* caption, std::function<void(bool)> run);
    // An action made elsewhere (a dock's toggle action) joins the table.
    QAction* adopt(std::string name, QAction* action);

    void enabledWhen(QAction* action, std::function<bool()> enabled);
    void checkedWhen(QAction* action, std::function<bool()> checked);
    // Evaluates every enabled/checked function.
    void refresh();
    // Refreshes whenever `menu` is about to show.
    void refreshOnShow(QMenu* menu);

    // The keys of `keys` (kept by the caller) apply to the commands of its
    // table, in the window `window`. Call applyShortcutKeys() after the table
    // changed.
    void setShortcutKeys(const CAccelKey* keys, QWidget* window);
    void applyShortcutKeys();

    QAction* find(std::string_view name) const;
    // Every command in the order it was added, with its name.
    const std::vector<std::pair<std::string, QAction*>>& all() const { return order_; }

private:
    QAction* insert(std::string name, QAction* action);
    // The row's key on the action: its shortcut and its caption's tab text.
    void applyKey(const std::string& name, QAction* action);

    const CAccelKey* keys_ = nullptr;
    QWidget* window_ = nullptr;

    struct State {
        std::function<bool()> enabled;
        std::function<bool()> checked;
    };
    std::map<std::string, QAction*, std::less<>> byName_;
    std::vector<std::pair<std::string, QAction*>> order_;
    std::map<QAction*, State> states_;
};

} // namespace kelo
