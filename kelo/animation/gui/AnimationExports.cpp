#include "kelo/animation/gui/AnimationExports.h"

#include "kelo/animation/export/AnimatedGifExport.h"
#include "kelo/animation/export/AviExport.h"
#include "kelo/animation/export/ExportMessages.h"
#include "kelo/animation/export/FrameBitmaps.h"
#include "kelo/animation/frames/AnmPatternSet.h"
#include "kelo/animation/frames/OpenImageWindows.h"
#include "kelo/animation/gui/AviExportDialog.h"
#include "kelo/animation/gui/CodecDialog.h"
#include "kelo/animation/gui/ExportProgress.h"
#include "kelo/animation/gui/AnimatedGifDialog.h"
#include "kelo/animation/video/AviWriter.h"
#include "kelo/base/Allocation.h"
#include "kelo/base/Reporter.h"
#include "kelo/document/KelodrawDoc.h"

#include <QFileDialog>
#include <QWidget>

namespace kelo {
namespace {

QString text(const char* utf8) { return QString::fromUtf8(utf8); }

} // namespace

AnimationExports::AnimationExports(AnmPatternSet& set, OpenImageWindows& windows, Reporter& reporter,
                                   SettingsStore* store, QWidget* parent)
    : QObject(parent), set_(set), windows_(windows), reporter_(reporter), store_(store), parent_(parent) {
    askBitmapName = [this] {
        return QFileDialog::getSaveFileName(parent_, QString(), QString(),
                                            text("ﾋﾞｯﾄﾏｯﾌﾟ形式 (*.bmp);;All Files (*.*)"));
    };
    runDialog = [](QDialog& dialog) { return dialog.exec() == QDialog::Accepted; };
}

void AnimationExports::run(FrameExport kind) {
    // Memory running out anywhere in an export gives the message; the files
    // being written are removed on the way out.
    runGuarded("CAnmFrameChild::Export", [&] {
        switch (kind) {
        case FrameExport::Bitmap8:
            exportBitmaps(8);
            break;
        case FrameExport::Bitmap4:
            exportBitmaps(4);
            break;
        case FrameExport::Avi:
            exportAvi();
            break;
        case FrameExport::Gif:
            exportGif();
            break;
        }
    });
}

ImageChoices AnimationExports::images() const {
    ImageChoices list;
    for (ImageWindowId id : windows_.windows()) list.emplace_back(id, QString::fromStdString(windows_.title(id)));
    return list;
}

ImageWindowId AnimationExports::firstFrameWindow() const {
    if (const AnmPattern* p = set_.currentPattern())
        for (const AnmFrame& f : p->frames)
            if (frameSource(f, windows_)) return f.window;
    const std::vector<ImageWindowId> all = windows_.windows();
    return all.empty() ? kNoWindow : all.front();
}

void AnimationExports::exportBitmaps(int bitsPerPixel) {
    const AnmPattern* pattern = set_.currentPattern();
    if (!pattern) return;
    const QString name = askBitmapName ? askBitmapName() : QString();
    if (name.isEmpty()) return;
    ExportProgress progress(text("ビットマップを保存しています..."), parent_);
    exportFrameBitmaps(name.toStdString(), *pattern, windows_, bitsPerPixel, reporter_, &progress);
}

void AnimationExports::exportAvi() {
    const AnmPattern* pattern = set_.currentPattern();
    if (!pattern) return;
    AviExportSettings settings;
    loadAviExportSettings(store_, settings);
    AviExportDialog dialog(
        settings, images(), firstFrameWindow(),
        [this, pattern](bool first, ImageWindowId chosen) -> const Palette* {
            const CKelodrawDoc* doc = paletteImage(first, chosen, *pattern, windows_);
            return doc ? &doc->palette : nullptr;
        },
        reporter_, parent_);
    if (!runDialog(dialog)) return;
    settings = dialog.settings();
    saveAviExportSettings(store_, settings);
    const CKelodrawDoc* palette = settings.m_nColorType == kAvi8Bit
                                      ? paletteImage(settings.m_bUseTopPalette, dialog.paletteWindow(), *pattern, windows_)
                                      : nullptr;
    if ((settings.m_nColorType == kAvi8Bit && !palette) || validFrames(*pattern, windows_).empty()) {
        reporter_.message(anm::kNoFrames, anm::kCaption, MessageIcon::Warning);
        return;
    }
    CodecDialog codecs(aviEncoders(), settings.m_strCodec, parent_);
    if (!runDialog(codecs)) return;
    settings.m_strCodec = codecs.encoder();
    saveAviExportSettings(store_, settings);
    const std::string path = dialog.fileName().toStdString();
    const AviFormat format = aviFormat(*pattern, settings, palette);
    std::unique_ptr<AviSampleWriter> writer = openAviWriter(path, format, settings.m_strCodec, reporter_);
    if (!writer) return;
    ExportProgress progress(text("AVIファイルを保存しています..."), parent_);
    writeAviSamples(*pattern, windows_, settings, format, palette, *writer, &progress);
}

void AnimationExports::exportGif() {
    const AnmPattern* pattern = set_.currentPattern();
    if (!pattern) return;
    GifExportSettings settings;
    loadGifExportSettings(store_, settings);
    AnimatedGifDialog dialog(settings, images(), firstFrameWindow(), parent_);
    if (!runDialog(dialog)) return;
    settings = dialog.settings();
    const CKelodrawDoc* common = paletteImage(settings.m_bPaletteUseTopFrame, dialog.commonWindow(), *pattern, windows_);
    ExportProgress progress(text("アニメーションGIFを保存しています..."), parent_);
    exportAnimatedGif(dialog.fileName().toStdString(), *pattern, windows_, common, settings, reporter_, &progress);
    saveGifExportSettings(store_, settings);
}

} // namespace kelo
