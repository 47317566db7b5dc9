#include "kelo/animation/gif/GifExport.h"

#include "kelo/animation/gif/GifSave.h"

namespace kelo {

bool exportGif(const CKelodrawDoc& doc, const std::string& path, const ExportSettings& settings, int backgroundIndex,
               Reporter& reporter) {
    const ExportWriter write = [&](const std::string& file, const ExportPicture& picture) {
        CGifImage gif;
        gifPicture(doc.palette, doc.width, doc.height, *picture.plane, picture.sixteenColours,
                   picture.transparentIndex, gif);
        return gif.Write(file, reporter);
    };
    return exportPictures(doc, path, settings, backgroundIndex, ".gif", write, reporter);
}

} // namespace kelo
