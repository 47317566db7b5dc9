#pragma once
// One flat indexed picture: what the raster readers produce and the raster
// writers take. Plain data; readers of other layers (pasting from a file,
// palette import) use it as it is.
#include "kelo/base/Allocation.h"
#include "kelo/document/FileDispatch.h"
#include "kelo/document/KelodrawDoc.h"
#include "kelo/document/palette/Palette.h"

#include <memory>

namespace kelo {

struct IndexedImage {
    int width = 0;
    int height = 0;
    int bitsPerPixel = 8;   // as stored in the file: 1, 2, 4 or 8
    int colourCount = 256;  // palette entries the file defined (at most 256)
    Palette palette{};      // entries beyond colourCount are 0 (black)
    Plane pixels;           // width × height indices, rows top to bottom
    int transparentIndex = -1;  // the file's transparent colour; -1 none
};

// A document of one layer (index 0, visible, named "noname000") that takes
// over the picture's pixels: edit layer 0, transparent colour index 0 (the
// file's transparent colour when it has one, which also becomes the colour
// key), the 16-colour flag set for 4 bits per pixel or fewer.
std::unique_ptr<CKelodrawDoc> documentFromImage(IndexedImage&& image);

// The open dispatch's reader for a format of one picture per file.
using ImageFileReader = bool (*)(const std::string& path, IndexedImage& out, Reporter& reporter);
ReadFunction singlePictureReader(ImageFileReader read);

} // namespace kelo
