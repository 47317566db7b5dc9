#include "kelo/document/formats/IconSave.h"

#include "kelo/base/Reporter.h"
#include "kelo/document/formats/FormatMessages.h"
#include "kelo/document/formats/IcoFile.h"

namespace kelo {

bool fitsInIcon(const CKelodrawDoc& doc) { return doc.width <= kMaxIconSide && doc.height <= kMaxIconSide; }

bool saveIconImages(const std::vector<IconImageChoice>& images, const std::string& path, Reporter& reporter) {
    std::vector<Plane> planes(images.size());
    std::vector<IconEntry> entries;
    for (std::size_t i = 0; i < images.size(); ++i) {
        const CKelodrawDoc& doc = *images[i].doc;
        if (!doc.LayerAllToOne(planes[i], false)) return false;
        entries.push_back({planes[i].data(), doc.width, doc.height, &doc.palette, images[i].sixteenColours ? 4 : 8,
                           images[i].transparentIndex});
    }
    if (!writeIconFile(path, entries, reporter)) return false;
    reporter.status(format_messages::savedStatus(path));
    return true;
}

} // namespace kelo
