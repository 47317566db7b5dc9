#pragma once
// Saving an image with the extension ".gif": the layers combined into one
// picture, written as a single frame.
#include "kelo/animation/gif/GifImage.h"
#include "kelo/document/FileDispatch.h"

namespace kelo {

// The GIF stream of one picture: one frame at (0, 0) of width × height with
// a copy of `plane`, the palette as global table with 256 entries
// (resolution 8) or 16 (resolution 4), transparent with `transparentIndex`
// when that is an entry of the table (-1: not transparent).
void gifPicture(const Palette& palette, int width, int height, const Plane& plane, bool sixteenColours,
                int transparentIndex, CGifImage& gif);

// The same for a flattened plane of `doc`, transparent with the colour key.
void gifFromPlane(const CKelodrawDoc& doc, const Plane& plane, bool sixteenColours, CGifImage& gif);

// The writer of the save dispatch for ".gif". An interactive save of an image
// with more than one layer first shows the layer warning (format "GIF").
bool saveGifDocument(CKelodrawDoc& doc, const std::string& path, const SaveOptions& options, Reporter& reporter);

// Registers ".gif" with the open and save dispatch.
void registerGifFormat();

} // namespace kelo
