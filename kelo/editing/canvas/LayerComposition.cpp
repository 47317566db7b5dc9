#include "kelo/editing/canvas/LayerComposition.h"

#include <algorithm>
#include <cstring>

namespace kelo {
namespace {

// How many layers ahead the tile's rows are fetched.
constexpr std::size_t kAhead = 2;
// Rows of tiles composed together in idle time (a stream of 128 whole rows
// per layer; a few milliseconds on a large image).
constexpr int kBandTileRows = 8;

} // namespace

void LayerComposition::swapPlanes(Plane& up, Plane& down) {
    up_.swap(up);
    down_.swap(down);
    upLayers_.clear();
    downLayers_.clear();
    stale_.clear();
    staleTiles_ = 0;
    tilesX_ = tilesY_ = 0;
}

bool LayerComposition::kept() const {
    return doc_.layerCount > 1 && up_.size() == doc_.planeSize() && down_.size() == up_.size();
}

void LayerComposition::restart(int showType) {
    upLayers_.clear();
    downLayers_.clear();
    stale_.clear();
    staleTiles_ = 0;
    nextTile_ = 0;
    tilesX_ = tilesY_ = 0;
    if (!kept()) return;
    const int e = doc_.editLayer, n = doc_.layerCount;
    auto takePart = [&](std::vector<int>& list, int index) {
        if (index >= 0 && index < n && doc_.layer(index).visible) list.push_back(index);
    };
    // Show modes: 0 all, 1 the edit layer only, 2 the one above it, 3 the one
    // below it, 4 all above it, 5 all below it.
    if (showType == 0 || showType == 4)
        for (int i = e - 1; i >= 0; --i) takePart(upLayers_, i);
    else if (showType == 2)
        takePart(upLayers_, e - 1);
    if (showType == 0 || showType == 5)
        for (int i = n - 1; i > e; --i) takePart(downLayers_, i);
    else if (showType == 3)
        takePart(downLayers_, e + 1);
    tilesX_ = (doc_.width + kTileWidth - 1) / kTileWidth;
    tilesY_ = (doc_.height + kTileHeight - 1) / kTileHeight;
    stale_.assign(std::size_t(tilesX_) * tilesY_, 1);
    staleTiles_ = stale_.size();
}

void LayerComposition::composeTile(int tx, int ty) {
    std::uint8_t& stale = stale_[std::size_t(ty) * tilesX_ + tx];
    if (!stale) return;
    stale = 0;
    --staleTiles_;
    const int x0 = tx * kTileWidth, y0 = ty * kTileHeight;
    composeBlock(x0, y0, std::min(doc_.width, x0 + kTileWidth), std::min(doc_.height, y0 + kTileHeight));
}

void LayerComposition::composeBlock(int x0, int y0, int x1, int y1) {
    const std::size_t w = std::size_t(doc_.width);
    const std::uint8_t t = doc_.transparentIndex;
    // A block of whole rows is one stretch of memory in every plane, read as
    // one stream; a tile is its rows.
    const bool whole = x0 == 0 && std::size_t(x1) == w;
    const std::size_t n = whole ? std::size_t(y1 - y0) * w : std::size_t(x1 - x0);
    const int segments = whole ? 1 : y1 - y0;
    const std::size_t first = std::size_t(y0) * w + std::size_t(x0);
    // One layer after the other over the block: the block stays in the cache
    // while every layer is read once.
    auto compose = [&](Plane& target, const std::vector<int>& layers) {
        if (layers.empty()) {
            for (int r = 0; r < segments; ++r) std::memset(&target[first + std::size_t(r) * w], t, n);
            return;
        }
        for (std::size_t k = 0; k < layers.size(); ++k) {
            const std::uint8_t* src = doc_.layer(layers[k]).plane.data();
            // The rows of a later layer are fetched while this one is overlaid:
            // they lie a row apart, too far for the hardware to guess.
            if (!whole && k + kAhead < layers.size()) {
                const std::uint8_t* ahead = doc_.layer(layers[k + kAhead]).plane.data() + first;
                for (int r = 0; r < segments; ++r)
                    for (std::size_t c = 0; c < n; c += 64) __builtin_prefetch(ahead + std::size_t(r) * w + c);
            }
            for (int r = 0; r < segments; ++r) {
                const std::size_t o = first + std::size_t(r) * w;
                if (k == 0)
                    std::memcpy(&target[o], src + o, n);  // over the transparent fill: a copy
                else
                    overlayPixels(&target[o], src + o, n, t);
            }
        }
    };
    compose(up_, upLayers_);
    compose(down_, downLayers_);
}

void LayerComposition::ensure(const CanvasRect& r0) {
    if (staleTiles_ == 0) return;
    const CanvasRect r = r0.intersected({0, 0, doc_.width - 1, doc_.height - 1});
    if (r.empty()) return;
    for (int ty = r.top / kTileHeight; ty <= r.bottom / kTileHeight; ++ty)
        for (int tx = r.left / kTileWidth; tx <= r.right / kTileWidth; ++tx) composeTile(tx, ty);
}

void LayerComposition::ensurePixel(std::size_t p) {
    if (staleTiles_ == 0) return;
    const int x = int(p % std::size_t(doc_.width)), y = int(p / std::size_t(doc_.width));
    composeTile(x / kTileWidth, y / kTileHeight);
}

bool LayerComposition::composeSome(std::chrono::microseconds budget) {
    const auto until = std::chrono::steady_clock::now() + budget;
    auto rowStale = [&](int ty) {
        const std::uint8_t* row = &stale_[std::size_t(ty) * tilesX_];
        return std::all_of(row, row + tilesX_, [](std::uint8_t v) { return v != 0; });
    };
    while (staleTiles_ != 0) {
        while (!stale_[nextTile_]) nextTile_ = (nextTile_ + 1) % stale_.size();
        const int tx = int(nextTile_ % std::size_t(tilesX_)), ty = int(nextTile_ / std::size_t(tilesX_));
        if (tx == 0 && rowStale(ty)) {
            // Rows of tiles none of which is composed yet: whole rows at a time.
            int rows = 1;
            while (rows < kBandTileRows && ty + rows < tilesY_ && rowStale(ty + rows)) ++rows;
            composeBlock(0, ty * kTileHeight, doc_.width, std::min(doc_.height, (ty + rows) * kTileHeight));
            std::fill_n(&stale_[std::size_t(ty) * tilesX_], std::size_t(rows) * tilesX_, std::uint8_t(0));
            staleTiles_ -= std::size_t(rows) * tilesX_;
        } else {
            composeTile(tx, ty);
        }
        if (std::chrono::steady_clock::now() >= until) break;
    }
    return staleTiles_ == 0;
}

void LayerComposition::sampleRow(int y, int x, int step, int count, std::uint8_t* up, std::uint8_t* down) const {
    const int w = doc_.width;
    const std::uint8_t t = doc_.transparentIndex;
    const std::size_t tileRow = std::size_t(y / kTileHeight) * std::size_t(tilesX_);
    // The same overlay as composeTile, over the samples of one tile.
    auto overlay = [&](std::uint8_t* out, const std::vector<int>& layers, std::size_t o, int n) {
        if (layers.empty()) {
            std::memset(out, t, std::size_t(n));
            return;
        }
        bool first = true;
        for (int index : layers) {
            const std::uint8_t* src = doc_.layer(index).plane.data() + o;
            for (int i = 0; i < n; ++i) {
                const std::uint8_t s = src[std::size_t(i) * step];
                if (first || s != t) out[i] = s;
            }
            first = false;
        }
    };
    for (int i = 0; i < count;) {
        const int px = x + i * step;
        const int tx = px / kTileWidth;
        // The samples that fall into this tile.
        const int n = std::min(count - i, ((tx + 1) * kTileWidth - px + step - 1) / step);
        const std::size_t o = std::size_t(y) * w + px;
        if (stale_.empty() || !stale_[tileRow + tx]) {
            for (int k = 0; k < n; ++k) {
                up[i + k] = up_[o + std::size_t(k) * step];
                down[i + k] = down_[o + std::size_t(k) * step];
            }
        } else {
            overlay(up + i, upLayers_, o, n);
            overlay(down + i, downLayers_, o, n);
        }
        i += n;
    }
}

void LayerComposition::composeAll() {
    while (!composeSome(std::chrono::hours(1))) {
    }
}

const Plane& LayerComposition::up() {
    composeAll();
    return up_;
}

const Plane& LayerComposition::down() {
    composeAll();
    return down_;
}

} // namespace kelo
