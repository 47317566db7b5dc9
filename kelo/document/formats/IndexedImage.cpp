#include "kelo/document/formats/IndexedImage.h"

namespace kelo {

std::unique_ptr<CKelodrawDoc> documentFromImage(IndexedImage&& image) {
    auto doc = std::make_unique<CKelodrawDoc>();
    doc->initialise(image.width, image.height, image.palette, std::move(image.pixels));
    doc->sixteenColour = image.bitsPerPixel <= 4;
    if (image.transparentIndex >= 0) {
        doc->transparentIndex = std::uint8_t(image.transparentIndex);
        doc->colourKeyEnabled = true;
        doc->colourKey = std::uint8_t(image.transparentIndex);
    }
    return doc;
}

ReadFunction singlePictureReader(ImageFileReader read) {
    return [read](const std::string& path, OpenResult& result, const OpenOptions&, Reporter& reporter) {
        IndexedImage image;
        if (!read(path, image, reporter)) return false;
        result.documents.push_back(documentFromImage(std::move(image)));
        return true;
    };
}

} // namespace kelo
