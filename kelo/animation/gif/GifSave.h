#pragma once
// Saving an image with the extension ".gif": the layers combined into one
// picture, written as a single frame.
#include "kelo/animation/gif/GifImage.h"
#include "kelo/document/FileDispatch.h"

namespace kelo {

// The GIF stream for a flattened plane of `doc`: one frame at (0, 0) with
// the image's size, the palette as global table with 256 entries
// (resolution 8) or 16 (resolution 4), transparent with the colour key.
void gifFromPlane(const CKelodrawDoc& doc, const Plane& plane, bool sixteenColours, CGifImage& gif);

// The writer of the save dispatch for ".gif". An interactive save of an image
// with more than one layer first shows the layer warning (format "GIF").
bool saveGifDocument(CKelodrawDoc& doc, const std::string& path, const SaveOptions& options, Reporter& reporter);

// Registers ".gif" with the open and save dispatch.
void registerGifFormat();

} // namespace kelo
