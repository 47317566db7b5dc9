#pragma once
// The export dialog of PNG ("エクスポート - PNG形式　各種設定") and GIF
// ("エクスポート - GIF形式　各種設定", without the interlace group): what to
// save, what is transparent, how many colours. "保存(&S)" asks for the file
// name and runs the export; after a successful one the dialog closes
// (accepted) and the caller stores the choices.
#include "kelo/document/formats/PictureExport.h"

#include <QDialog>

#include <functional>

class QButtonGroup;

namespace kelo {

class ExportDialog : public QDialog {
    Q_OBJECT
public:
    struct Kind {
        QString title;
        bool interlace = true;  // the interlace group is shown
        QString filter;         // of the file dialog: "PNG形式 (*.png)"
    };
    // Writes the file(s) for the chosen settings; true when all were written.
    using Export = std::function<bool(const std::string& path, const ExportSettings& settings)>;

    ExportDialog(const Kind& kind, const ExportSettings& initial, Export run, QWidget* parent = nullptr);

    ExportSettings settings() const;
    // Asks for the file name (empty: cancelled). The default is the save
    // dialog; tests put their own here.
    std::function<QString()> askFileName;

private:
    void save();

    Kind kind_;
    Export run_;
    QButtonGroup* saveType_;
    QButtonGroup* transparency_;
    QButtonGroup* colours_;
    QButtonGroup* interlace_ = nullptr;
};

class Reporter;
class SettingsStore;

// The dialog run to its end; after a successful export `keep` gets the
// choices (the caller stores them).
bool runExportDialog(QWidget* parent, const ExportDialog::Kind& kind, const ExportSettings& initial,
                     const ExportDialog::Export& run, const std::function<void(const ExportSettings&)>& keep);

// ID_FILE_PNG_AS: the PNG export dialog for `doc`, its choices kept in the
// store after a successful export. `backgroundIndex` is the view's.
bool runPngExportDialog(QWidget* parent, const CKelodrawDoc& doc, int backgroundIndex, SettingsStore* store,
                        Reporter& reporter);

} // namespace kelo
