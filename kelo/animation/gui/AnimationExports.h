#pragma once
// The four exports of the frame window's file menu, with their dialogs: one
// bitmap per frame (8 or 4 bits), the AVI file (settings, then the encoder)
// and the animated GIF. The rules are in kelo/animation/export; this runs
// the dialogs, shows progress (with cancel) and keeps the dialogs' values in
// the settings store. Install it with CAnmFrameChild::setExportHandler.
#include "kelo/animation/gui/CAnmFrameChild.h"
#include "kelo/animation/gui/ExportDialogParts.h"

#include <QObject>
#include <QString>

#include <functional>
#include <string>

class QDialog;
class QWidget;

namespace kelo {

class OpenImageWindows;
class Reporter;
class SettingsStore;
struct AnmPatternSet;

class AnimationExports : public QObject {
    Q_OBJECT
public:
    AnimationExports(AnmPatternSet& set, OpenImageWindows& windows, Reporter& reporter, SettingsStore* store,
                     QWidget* parent);

    void run(FrameExport kind);
    void exportBitmaps(int bitsPerPixel);
    void exportAvi();
    void exportGif();

    // Replaceable for tests: the bitmap name ("" cancels), and how a dialog
    // runs (true: accepted; the default is exec()).
    std::function<QString()> askBitmapName;
    std::function<bool(QDialog&)> runDialog;

private:
    ImageChoices images() const;
    // The window the palette choosers start on: the first valid frame's.
    ImageWindowId firstFrameWindow() const;

    AnmPatternSet& set_;
    OpenImageWindows& windows_;
    Reporter& reporter_;
    SettingsStore* store_;
    QWidget* parent_;
};

} // namespace kelo
