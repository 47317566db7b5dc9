#pragma once
// The multiple-image icon dialog "複数画像をアイコンとして保存　各種保存"
// (ID_FILE_ICON_AS): the open images that can become icon images on the
// left, the images to save on the right; for the image chosen on the right
// its colours ("256 色" / "16 色") and its transparency ("無し", "背景色",
// "指定" with an index). "保存(&S)" asks for the file name and writes the
// icon file; the dialog then closes.
#include "kelo/document/formats/IconSave.h"

#include <QDialog>

#include <functional>
#include <vector>

class QButtonGroup;
class QComboBox;
class QListWidget;
class QSpinBox;

namespace kelo {

class Reporter;

struct IconSource {
    const CKelodrawDoc* doc = nullptr;
    QString title;
    int backgroundIndex = 0;  // the view's background colour
};

class IconSaveDialog : public QDialog {
    Q_OBJECT
public:
    // `sources`: the open images of at most 128 × 128.
    IconSaveDialog(std::vector<IconSource> sources, Reporter& reporter, QWidget* parent = nullptr);

    // The images to save, in their order, with their settings.
    std::vector<IconImageChoice> choices() const;
    std::function<QString()> askFileName;  // as in ExportDialog

    QListWidget* openList() const { return open_; }
    QListWidget* saveList() const { return chosen_; }
    void addSelected();     // "追加(&A) >>"
    void removeSelected();  // "<< 削除(&D)"

private:
    struct Entry {
        int source = 0;
        bool sixteenColours = false;
        int transparency = 0;  // 0 none, 1 background, 2 the index
        int index = 0;
    };
    void showEntry();
    void storeEntry();
    void save();

    std::vector<IconSource> sources_;
    std::vector<Entry> entries_;
    Reporter& reporter_;
    QListWidget* open_;
    QListWidget* chosen_;
    QComboBox* colours_;
    QButtonGroup* transparency_;
    QSpinBox* index_;
    bool showing_ = false;
};

// The command: the message kNoIconImages when no open image fits in an icon,
// else the dialog. True when a file was written.
bool runIconSaveDialog(QWidget* parent, const std::vector<IconSource>& openImages, Reporter& reporter);

} // namespace kelo
