#pragma once
// Image windows for the animation tests: documents with titles (and
// optionally a path), opened and closed by the test; files named by an
// animation file "open" into new windows from a table of the test's.
#include "kelo/animation/frames/OpenImageWindows.h"
#include "kelo/document/KelodrawDoc.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kelo::test {

class TestWindows : public OpenImageWindows {
public:
    struct Window {
        std::unique_ptr<CKelodrawDoc> doc;
        std::string title;
    };

    // A window with a document of w × h pixels and `layers` layers, pixel
    // (x, y) of layer l being (x + 10 y + 50 l) & 255.
    ImageWindowId open(const std::string& title, int w, int h, int layers = 1, const std::string& path = {}) {
        auto doc = std::make_unique<CKelodrawDoc>();
        Palette palette{};
        for (int i = 0; i < 256; ++i) palette[i] = rgb(std::uint8_t(i), std::uint8_t(255 - i), std::uint8_t(i / 2));
        doc->initialise(w, h, palette, 0);
        for (int l = 1; l < layers; ++l) doc->insertLayer(doc->layerCount, doc->CreateLayer());
        for (int l = 0; l < layers; ++l)
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) doc->layer(l).plane[std::size_t(y) * w + x] = std::uint8_t(x + 10 * y + 50 * l);
        doc->path = path;
        const ImageWindowId id = next_++;
        windows_[id] = Window{std::move(doc), title};
        order_.push_back(id);
        return id;
    }
    void close(ImageWindowId id) {
        windows_.erase(id);
        std::erase(order_, id);
    }
    CKelodrawDoc& doc(ImageWindowId id) { return *windows_.at(id).doc; }

    // openFile: files that open, by path, with the title and size they get.
    struct File {
        std::string title;
        int width = 0, height = 0;
    };
    std::map<std::string, File> files;
    std::vector<std::string> openRequests;

    std::vector<ImageWindowId> windows() const override { return order_; }
    CKelodrawDoc* document(ImageWindowId id) const override {
        auto it = windows_.find(id);
        return it == windows_.end() ? nullptr : it->second.doc.get();
    }
    std::string title(ImageWindowId id) const override {
        auto it = windows_.find(id);
        return it == windows_.end() ? std::string() : it->second.title;
    }
    // Views of the windows that have one; scrollImage moves them (unclamped)
    // and records each call.
    std::map<ImageWindowId, ImageViewport> views;
    struct Scroll {
        ImageWindowId window;
        int x, y;
    };
    std::vector<Scroll> scrolls;
    std::optional<ImageViewport> viewport(ImageWindowId id) const override {
        auto it = views.find(id);
        if (it == views.end()) return std::nullopt;
        return it->second;
    }
    void scrollImage(ImageWindowId id, int x, int y) override {
        scrolls.push_back({id, x, y});
        if (auto it = views.find(id); it != views.end()) {
            it->second.scrollX = x;
            it->second.scrollY = y;
        }
    }

    bool openFile(const std::string& path) override {
        openRequests.push_back(path);
        auto it = files.find(path);
        if (it == files.end()) return false;
        open(it->second.title, it->second.width, it->second.height, 1, path);
        return true;
    }

private:
    std::map<ImageWindowId, Window> windows_;
    std::vector<ImageWindowId> order_;
    ImageWindowId next_ = 1;
};

// A frame of `window`: its 10 × 10 (or width × height) rectangle at
// (srcX, 0), shown at (destX, destY) for `delay` ms.
inline AnmFrame sheetFrame(ImageWindowId window, int srcX, std::int32_t delay, int destX = 0, int destY = 0,
                           int width = 10, int height = 10) {
    AnmFrame f;
    f.window = window;
    f.srcX = srcX;
    f.width = width;
    f.height = height;
    f.delay = delay;
    f.destX = destX;
    f.destY = destY;
    return f;
}

} // namespace kelo::test
