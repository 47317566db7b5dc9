// Shared checks of the raster reader fuzz targets: a picture that was read
// has exactly width × height pixels within its sides' limits.
#pragma once
#include "kelo/base/Allocation.h"
#include "kelo/document/formats/IndexedImage.h"

#include <cstdlib>
#include <cstring>

namespace kelo::fuzz {

// Large claims fail like real memory: no plane of more than 64 MB.
inline void limitMemory() {
    static const bool limited = [] {
        setAllocationLimit(std::size_t(64) << 20);
        return true;
    }();
    (void)limited;
}

inline void checkImage(const IndexedImage& image) {
    if (image.width <= 0 || image.height <= 0) std::abort();
    if (image.pixels.size() != std::size_t(image.width) * std::size_t(image.height)) std::abort();
    if (image.colourCount < 0 || image.colourCount > 256) std::abort();
}

} // namespace kelo::fuzz
