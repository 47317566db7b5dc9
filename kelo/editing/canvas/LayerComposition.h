#pragma once
// The Up and Down planes of a canvas view. The Up plane holds the visible
// layers in front of the edit layer (lower indices), the Down plane those
// behind it (higher indices), each composed by filling with the transparent
// colour index and overlaying the taking-part layers from the highest index
// to the lowest; an overlay copies every pixel that differs from the
// transparent index. Which layers take part follows the view's layer show
// mode.
//
// Composition is kept per tile and done when asked for: restart() only
// decides which layers take part and marks every tile stale; ensure() composes
// the stale tiles of a rectangle (the view asks for what it is about to show,
// so choosing another edit layer costs the visible part only), and
// composeSome() composes further tiles within a time budget (the view's idle
// timer finishes the rest). Every read goes through a call that composes first
// (pixel(), up(), down()), so a reader always sees the exact planes; the
// composition reads the layers' pixels when it composes a tile, so the
// document's layers must not change between restart() and the last tile
// without a new restart() (the view restarts on every layersChanged()).
#include "kelo/document/KelodrawDoc.h"
#include "kelo/editing/canvas/CanvasRect.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace kelo {

// dst[i] = src[i] wherever src[i] is not the transparent index (the overlay of
// one layer's pixels; vectorised by the compiler).
inline void overlayPixels(std::uint8_t* dst, const std::uint8_t* src, std::size_t n, std::uint8_t transparent) {
    for (std::size_t i = 0; i < n; ++i) {
        const std::uint8_t s = src[i];
        dst[i] = s != transparent ? s : dst[i];
    }
}

class LayerComposition {
public:
    // A tile is kTileWidth × kTileHeight pixels (the last column and row of
    // tiles are cut at the image's border).
    static constexpr int kTileWidth = 256;
    static constexpr int kTileHeight = 16;

    explicit LayerComposition(const CKelodrawDoc& doc) : doc_(doc) {}

    // Takes planes of the document's size (or empty ones: no composition, as
    // for a single-layer image); the previous planes come back in `up` and `down`.
    void swapPlanes(Plane& up, Plane& down);
    // The planes exist and fit the document (it has more than one layer).
    bool kept() const;
    bool hasPlanes() const { return !up_.empty(); }

    // Chooses the taking-part layers for `showType` (the view's layer show
    // mode) from the document as it is now, and marks every tile stale.
    void restart(int showType);
    // Whether the plane holds any layer (otherwise it is all transparent index).
    bool upUsed() const { return !upLayers_.empty(); }
    bool downUsed() const { return !downLayers_.empty(); }

    // Composes the stale tiles that meet r (image coordinates, clipped).
    void ensure(const CanvasRect& r);
    // Composes stale tiles, in row order, until none is left or `budget` has
    // passed. True when the whole planes are composed.
    bool composeSome(std::chrono::microseconds budget);
    bool complete() const { return staleTiles_ == 0; }

    // Reads of composed pixels: the tile is composed first.
    std::uint8_t upAt(std::size_t p) {
        ensurePixel(p);
        return up_[p];
    }
    std::uint8_t downAt(std::size_t p) {
        ensurePixel(p);
        return down_[p];
    }
    // The whole planes, composed first (empty when not kept()).
    const Plane& up();
    const Plane& down();
    // Direct rows for a reader that called ensure() on the rectangle it reads.
    const std::uint8_t* upData() const { return up_.data(); }
    const std::uint8_t* downData() const { return down_.data(); }

    // The Up and Down indices at the pixels (x + i·step, y), i < count (all
    // inside the image), without composing anything: read from the planes
    // where the tile is composed, else overlaid from the layers themselves.
    // For a reader that wants a sparse sample of the whole image (a reduced
    // picture) without waiting for every tile to be composed.
    void sampleRow(int y, int x, int step, int count, std::uint8_t* up, std::uint8_t* down) const;

private:
    void ensurePixel(std::size_t p);
    void composeAll();
    void composeTile(int tx, int ty);
    // The block x0 … x1 − 1, y0 … y1 − 1 of both planes from the layers.
    void composeBlock(int x0, int y0, int x1, int y1);

    const CKelodrawDoc& doc_;
    Plane up_, down_;
    // Taking-part layer indices in composition order (highest index first).
    std::vector<int> upLayers_, downLayers_;
    // One byte per tile, non-zero while stale.
    std::vector<std::uint8_t> stale_;
    std::size_t staleTiles_ = 0;
    std::size_t nextTile_ = 0;  // where composeSome looks first
    int tilesX_ = 0, tilesY_ = 0;
};

} // namespace kelo
