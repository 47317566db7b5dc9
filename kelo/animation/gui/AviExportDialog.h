#pragma once
// "アニメーションパターンをAVIファイルへ保存": the file name and the settings of
// the AVI export (colour depth, palette image, background, clearing, loops,
// FPS). "注意(&H)" explains the encoder choice that follows "保存".
#include "kelo/animation/export/ExportSettings.h"
#include "kelo/animation/gui/ExportDialogParts.h"
#include "kelo/document/palette/Palette.h"

#include <QDialog>

#include <array>
#include <functional>

class QCheckBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace kelo {

class Reporter;

class AviExportDialog : public QDialog {
    Q_OBJECT
public:
    // `paletteOf` gives the palette image's palette for the first-frame flag
    // and the chosen window (null when there is none).
    using PaletteOf = std::function<const Palette*(bool useFirstFrame, ImageWindowId chosen)>;
    AviExportDialog(const AviExportSettings& settings, const ImageChoices& images, ImageWindowId chosen,
                    PaletteOf paletteOf, Reporter& reporter, QWidget* parent = nullptr);
    AviExportSettings settings() const;
    ImageWindowId paletteWindow() const { return palette_->window(); }
    QString fileName() const { return name_->fileName(); }

    SaveNameRow* nameRow() const { return name_; }
    QRadioButton* colourTypeButton(int type) const { return types_[std::size_t(type)]; }
    QCheckBox* topPaletteBox() const { return topPalette_; }
    ImageChooser* paletteChooser() const { return palette_; }
    QRadioButton* backgroundButton(int choice) const { return backgrounds_[std::size_t(choice)]; }
    QPushButton* customButton() const { return custom_; }
    QCheckBox* clearEachBox() const { return clearEach_; }
    QCheckBox* loopBox() const { return loop_; }
    QSpinBox* loopCountBox() const { return loops_; }
    QSpinBox* fpsBox() const { return fps_; }
    QPushButton* cautionButton() const { return caution_; }
    // "..." of the custom colour: the palette number dialog in 8-bit mode,
    // else the colour chooser (replaceable for tests; false: cancelled).
    std::function<bool(int& red, int& green, int& blue)> pickColour;

public slots:
    void accept() override;

private:
    void updateEnabled();
    void showCustom();
    bool pickFromPalette(int& red, int& green, int& blue);

    AviExportSettings base_;
    PaletteOf paletteOf_;
    Reporter& reporter_;
    int red_, green_, blue_;
    SaveNameRow* name_;
    std::array<QRadioButton*, 3> types_{};
    QCheckBox* topPalette_;
    ImageChooser* palette_;
    std::array<QRadioButton*, 3> backgrounds_{};
    QPushButton* custom_;
    QLabel* swatch_;
    QCheckBox* clearEach_;
    QCheckBox* loop_;
    QSpinBox* loops_;
    QSpinBox* fps_;
    QPushButton* caution_;
};

} // namespace kelo
