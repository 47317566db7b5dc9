#pragma once
// Pieces the export dialogs share: the row with the file name and its
// "参照(&B)..." button, and the chooser of an open image (whose palette an
// export uses).
#include "kelo/animation/frames/AnmFrame.h"

#include <QComboBox>
#include <QString>
#include <QWidget>

#include <utility>
#include <vector>

class QDialog;
class QDialogButtonBox;
class QLineEdit;
class QVBoxLayout;

namespace kelo {

// The open images as the choosers list them: window and title.
using ImageChoices = std::vector<std::pair<ImageWindowId, QString>>;

class SaveNameRow : public QWidget {
    Q_OBJECT
public:
    // `filter` is the file dialog's ("AVI形式 (*.avi)"), `extension` what a
    // name without one gets (".avi").
    SaveNameRow(const QString& filter, const QString& extension, QWidget* parent = nullptr);
    // The name typed, with the extension added when it has none; empty when none is typed.
    QString fileName() const;
    void setFileName(const QString& name);
    QLineEdit* edit() const { return edit_; }

private:
    QLineEdit* edit_;
    QString filter_, extension_;
};

// "保存(&S)" and "キャンセル" under an export dialog, tied to accept() and reject().
QDialogButtonBox* addSaveCancel(QDialog& dialog, QVBoxLayout* layout);

class ImageChooser : public QComboBox {
    Q_OBJECT
public:
    ImageChooser(const ImageChoices& images, ImageWindowId chosen, QWidget* parent = nullptr);
    ImageWindowId window() const;
};

} // namespace kelo
