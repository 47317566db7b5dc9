#pragma once
// The shortcut-key dialog: the main menus as a tree, each command with its
// key. A key pressed in the tree goes to the selected command (the rule is
// assignKey() of kelo/shell/ShortcutKeys.h); "クリア" removes the key; the two
// buttons open and close every node. The dialog backs the keys up when it
// opens and brings the backup back when it is cancelled; after OK the caller
// saves the keys and applies them (CommandRegistry::applyShortcutKeys).
#include "kelo/shell/ShortcutKeys.h"

#include <QDialog>

#include <vector>

class QMenu;
class QTreeWidget;
class QTreeWidgetItem;

namespace kelo {

class Reporter;

class ShortcutKeyDialog : public QDialog {
    Q_OBJECT
public:
    // `menus`: the main menus, left to right.
    ShortcutKeyDialog(CAccelKey& keys, const std::vector<QMenu*>& menus, Reporter& reporter,
                      QWidget* parent = nullptr);

    QTreeWidget* tree() const { return tree_; }
    // The tree line of a command (null when no menu holds it).
    QTreeWidgetItem* itemOf(const char* commandName) const;
    // A key pressed on the selected line.
    void keyPressed(KeyWord key);
    void clearSelected();

    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void addMenu(QMenu* menu, QTreeWidgetItem* parent);
    void updateText(QTreeWidgetItem* item);
    int rowOf(const QTreeWidgetItem* item) const;

    CAccelKey& keys_;
    Reporter& reporter_;
    QTreeWidget* tree_;
};

} // namespace kelo
