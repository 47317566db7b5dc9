#pragma once
// The key-assignment dialog: the hotkey list (columns "キー", "機能", "値")
// with adding, changing and removing entries. A combination another entry
// has is refused with "このキーの組み合わせは、既に存在しています。"; one the desktop
// refuses is reported under "ホットキー変更失敗". While the dialog is open the
// hotkeys are given back so that their keys can be pressed in it.
#include <QDialog>

#include <vector>

#include "vistrel/HotkeySet.h"
#include "vistrel/KeyData.h"

class QTreeWidget;

namespace vistrel {

class KeyDialog : public QDialog {
    Q_OBJECT
public:
    KeyDialog(std::vector<HotkeyEntry> entries, HotkeySet& hotkeys, QWidget* parent = nullptr);
    const std::vector<HotkeyEntry>& entries() const { return entries_; }

private:
    void refill();
    void edit(std::size_t index);  // index == entries_.size(): a new entry
    void removeCurrent();

    std::vector<HotkeyEntry> entries_;
    HotkeySet& hotkeys_;
    QTreeWidget* list_;
};


} // namespace vistrel
