#pragma once
// The dialog "アニメーションGIFファイルのインポート": file information and the
// choice of how an animated GIF is brought in.
#include "kelo/animation/gif/GifImport.h"

#include <QDialog>

class QCheckBox;
class QPlainTextEdit;
class QRadioButton;
class QSpinBox;

namespace kelo {

class Reporter;

class AnmGifImportDialog : public QDialog {
    Q_OBJECT
public:
    AnmGifImportDialog(const GifFileInfo& info, const GifImportSettings& settings, Reporter& reporter,
                       QWidget* parent = nullptr);

    // The values as they stand in the controls.
    GifImportSettings settings() const;

    QRadioButton* modeButton(int mode) const { return modes_[mode]; }
    QSpinBox* widthBox() const { return width_; }
    QCheckBox* frameRecordsBox() const { return records_; }
    QPlainTextEdit* infoView() const { return info_; }

public slots:
    // OK: with frames of their own tables and a mode other than 2, asks first;
    // No keeps the dialog open.
    void accept() override;

private:
    void updateWidthEnabled();

    GifFileInfo fileInfo_;
    Reporter& reporter_;
    QPlainTextEdit* info_;
    QRadioButton* modes_[3];
    QSpinBox* width_;
    QCheckBox* records_;
};

// Installs the dialog as the import prompt of the GIF reader (called once by
// the user interface at start; `parent` owns the dialogs it shows).
void installGifImportDialog(QWidget* parent = nullptr);

} // namespace kelo
