#pragma once
// "パレット登録・編集": the list of registered palettes with "新規登録(&N)",
// "編集(&E)" and "削除(&D)"; each entry is edited in a small dialog that asks
// for the palette file (with "参照(&S)") and the title. The rules are
// kelo/palette/RegisteredPalettes.h's; OK hands the list back to be stored,
// Cancel leaves the stored list as it was.
#include "kelo/palette/RegisteredPalettes.h"

#include <QDialog>

#include <vector>

class QLineEdit;
class QListWidget;
class QPushButton;

namespace kelo {

class Reporter;

// One entry: the file and its title.
class PaletteRegistEntryDialog : public QDialog {
    Q_OBJECT
public:
    PaletteRegistEntryDialog(const RegisteredPalette& entry, Reporter& reporter, QWidget* parent = nullptr);
    RegisteredPalette entry() const;
    QLineEdit* pathEdit() const { return path_; }
    QLineEdit* titleEdit() const { return title_; }
    void accept() override;

private:
    Reporter& reporter_;
    QLineEdit* path_;
    QLineEdit* title_;
};

class PaletteRegistDialog : public QDialog {
    Q_OBJECT
public:
    PaletteRegistDialog(std::vector<RegisteredPalette> entries, Reporter& reporter, QWidget* parent = nullptr);
    const std::vector<RegisteredPalette>& entries() const { return entries_; }
    QListWidget* list() const { return list_; }
    QPushButton* addButton() const { return add_; }
    QPushButton* editButton() const { return edit_; }
    QPushButton* removeButton() const { return remove_; }

private:
    void addEntry();
    void editEntry();
    void removeEntry();
    void refill(int select);

    std::vector<RegisteredPalette> entries_;
    Reporter& reporter_;
    QListWidget* list_;
    QPushButton* add_;
    QPushButton* edit_;
    QPushButton* remove_;
};

} // namespace kelo
