#include "kelo/editing/clipboard/PasteFile.h"

#include "kelo/base/Reporter.h"
#include "kelo/document/FileDispatch.h"
#include "kelo/document/formats/BmpFile.h"
#include "kelo/document/formats/PngFile.h"
#include "kelo/editing/canvas/KelodrawView.h"
#include "kelo/editing/clipboard/SelectionClipboard.h"

namespace kelo {

bool pasteImageFile(CKelodrawView& view, const std::string& path) {
    if (view.state().tool == kToolContinuousDraw) return false;
    Reporter& reporter = view.reporter();
    const std::string ext = fileExtension(path);
    IndexedImage image;
    bool read = false;
    if (ext == ".bmp")
        read = readBmpFile(path, image, reporter);
    else if (ext == ".png")
        read = readPngFile(path, image, reporter);
    else
        reporter.message("このファイルタイプには対応していません（拡張子不明）", path, MessageIcon::Warning);
    if (!read) return false;
    ClipboardPicture picture;
    picture.width = image.width;
    picture.height = image.height;
    picture.indexed = true;
    picture.palette = image.palette;
    picture.indices = std::move(image.pixels);
    return pasteSelection(view, picture, std::nullopt, PasteRequest{});
}

} // namespace kelo
