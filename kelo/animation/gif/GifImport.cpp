#include "kelo/animation/gif/GifImport.h"

#include "kelo/animation/gif/GifMessages.h"
#include "kelo/base/TextCodec.h"
#include "kelo/document/palette/NearestColour.h"
#include "kelo/base/Reporter.h"
#include "kelo/base/SettingsStore.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

namespace kelo {
namespace {

// The number in the width setting, cut to 0 … 4000 (0 when it holds none).
int widthSetting(const std::string& text) {
    const long v = std::strtol(text.c_str(), nullptr, 10);
    return int(std::clamp<long>(v, 0, kMaxImageSide));
}

int forMessage(long long v) { return int(std::clamp<long long>(v, INT_MIN, INT_MAX)); }

GifImportPrompt& promptSlot() {
    static GifImportPrompt prompt;
    return prompt;
}

Palette paletteOf(const std::vector<PaletteEntry>& table) {
    Palette palette{};
    std::copy_n(table.begin(), std::min<std::size_t>(table.size(), 256), palette.begin());
    return palette;
}

bool sizeAllowed(int width, int height) {
    return width >= 1 && height >= 1 && width <= kMaxImageSide && height <= kMaxImageSide;
}

// The logical screen; a stream that leaves it 0 gets the union of its frames.
void screenSize(const CGifImage& gif, int& width, int& height) {
    width = gif.screenWidth;
    height = gif.screenHeight;
    if (width > 0 && height > 0) return;
    for (const auto& f : gif.frames) {
        width = std::max(width, f->right);
        height = std::max(height, f->bottom);
    }
}

// Copies the frame at (x, y) of `plane` (planeWidth wide), clipped to the
// box (boxX, boxY, boxW, boxH), each pixel through `map`.
void place(const CGifFrame& frame, const std::array<std::uint8_t, 256>& map, Plane& plane, int planeWidth,
           int boxX, int boxY, int boxW, int boxH, int& placedX, int& placedY, int& placedW, int& placedH) {
    const int x0 = std::max(frame.left, 0), y0 = std::max(frame.top, 0);
    const int x1 = std::min(frame.right, boxW), y1 = std::min(frame.bottom, boxH);
    placedX = boxX + std::min(x0, boxW);
    placedY = boxY + std::min(y0, boxH);
    placedW = std::max(0, x1 - x0);
    placedH = std::max(0, y1 - y0);
    const int fw = frame.width();
    for (int y = y0; y < y1; ++y) {
        const std::uint8_t* src = frame.pixels.data() + std::size_t(y - frame.top) * fw + (x0 - frame.left);
        std::uint8_t* dst = plane.data() + std::size_t(boxY + y) * planeWidth + boxX + x0;
        for (int x = x0; x < x1; ++x) *dst++ = map[*src++];
    }
}

FrameListRecord recordFor(const CGifFrame& frame, int x, int y, int w, int h, int layer, std::uint8_t key) {
    FrameListRecord r;
    r.left = x;
    r.top = y;
    r.width = w;
    r.height = h;
    r.layer = layer;
    r.delayMs = int(frame.delay) * 10;
    r.offsetX = frame.left;
    r.offsetY = frame.top;
    r.colourKeyEnabled = frame.transparent;
    r.colourKey = key;
    return r;
}

// One image from one frame with its own (or the global) palette. With
// `pixels` (the frame's own, which the caller gives up) the layer takes them
// over instead of a copy.
std::unique_ptr<CKelodrawDoc> frameDocument(const CGifImage& gif, const CGifFrame& frame, bool warnNoPalette,
                                            Reporter& reporter, const std::string& path, Plane* pixels = nullptr) {
    const int w = frame.width(), h = frame.height();
    if (!sizeAllowed(w, h)) {
        reporter.message(gif::format(gif::kImageTooLarge, w, h), path, MessageIcon::Error);
        return nullptr;
    }
    Palette palette{};
    if (frame.hasLocalTable())
        palette = paletteOf(frame.localTable);
    else if (gif.hasGlobalTable())
        palette = paletteOf(gif.globalTable);
    else if (warnNoPalette)
        reporter.message(gif::kNoPalette, path, MessageIcon::Warning);
    auto doc = std::make_unique<CKelodrawDoc>();
    if (pixels && pixels->size() == std::size_t(w) * std::size_t(h)) {
        doc->initialise(w, h, palette, std::move(*pixels));
    } else {
        if (!doc->initialise(w, h, palette, 0)) return nullptr;
        std::copy_n(frame.pixels.begin(), doc->planeSize(), doc->layer(0).plane.begin());
    }
    doc->colourKeyEnabled = frame.transparent;
    doc->colourKey = frame.transparent ? frame.transparentIndex : gif.backgroundIndex;
    doc->sixteenColour = gif.colourResolution < 5;
    return doc;
}

// Modes 0 and 1: every frame in one image with one palette.
bool importCombined(const CGifImage& gif, const std::string& path, const GifImportSettings& settings,
                    OpenResult& result, Reporter& reporter) {
    const int n = int(gif.frames.size());
    int sw, sh;
    screenSize(gif, sw, sh);
    const bool layered = settings.readMode == 1;
    int columns = 1, rows = 1;
    if (layered) {
        if (n >= kMaxLayers) {
            reporter.message(gif::kTooManyLayers, path, MessageIcon::Error);
            return false;
        }
    } else {
        columns = sw > 0 ? widthSetting(settings.imageWidth) / sw : 1;
        columns = std::clamp(columns, 1, n);
        rows = (n + columns - 1) / columns;
    }
    const long long imageW = (long long)sw * columns, imageH = (long long)sh * rows;
    if (!sizeAllowed(int(std::min<long long>(imageW, 1 << 30)), int(std::min<long long>(imageH, 1 << 30)))) {
        reporter.message(gif::format(gif::kImageTooLarge, forMessage(imageW), forMessage(imageH)), path,
                         MessageIcon::Error);
        return false;
    }

    // The common palette: the global table, or (for a stream without one) the
    // table of the first frame, so that matching has real colours to go to.
    const std::vector<PaletteEntry>* common = &gif.globalTable;
    if (!gif.hasGlobalTable() && gif.frames.front()->hasLocalTable()) common = &gif.frames.front()->localTable;
    const Palette palette = paletteOf(*common);

    auto doc = std::make_unique<CKelodrawDoc>();
    if (!doc->initialise(int(imageW), int(imageH), palette, gif.backgroundIndex)) return false;
    for (int i = 1; layered && i < n; ++i) {
        auto layer = doc->CreateLayer();
        if (!layer) return false;
        std::fill(layer->plane.begin(), layer->plane.end(), gif.backgroundIndex);
        doc->insertLayer(i, std::move(layer));
    }

    std::array<std::uint8_t, 256> identity;
    for (int v = 0; v < 256; ++v) identity[v] = std::uint8_t(v);
    bool sameKey = true;
    int key = -1;
    for (int i = 0; i < n; ++i) {
        const CGifFrame& frame = *gif.frames[i];
        std::array<std::uint8_t, 256> map = identity;
        // A frame whose own table is the common palette keeps its indices.
        if (frame.hasLocalTable() && &frame.localTable != common)
            map = NearestColour::map(paletteOf(frame.localTable), palette);
        const std::uint8_t frameKey = map[frame.transparentIndex];
        if (!frame.transparent || (key >= 0 && key != frameKey)) sameKey = false;
        key = frameKey;

        const int cellX = layered ? 0 : (i % columns) * sw;
        const int cellY = layered ? 0 : (i / columns) * sh;
        Plane& plane = doc->layer(layered ? i : 0).plane;
        int px, py, pw, ph;
        place(frame, map, plane, doc->width, cellX, cellY, sw, sh, px, py, pw, ph);
        if (settings.updateAnmFrame)
            doc->frameList.push_back(recordFor(frame, px, py, pw, ph, layered ? i : 0, frameKey));
    }
    doc->colourKeyEnabled = sameKey;
    doc->colourKey = sameKey ? std::uint8_t(key) : gif.backgroundIndex;
    doc->sixteenColour = gif.colourResolution < 5;
    result.documents.push_back(std::move(doc));
    return true;
}

// Mode 2: one image per frame.
bool importWindows(const CGifImage& gif, CGifImage* owned, const std::string& path,
                   const GifImportSettings& settings, OpenResult& result, Reporter& reporter, int windowRoom) {
    const std::string base = fileBaseName(path);
    // Windows already open count against the limit as well as the new ones.
    const std::size_t room = std::size_t(std::clamp(windowRoom, 0, kWindowLimit));
    for (std::size_t i = 0; i < gif.frames.size(); ++i) {
        if (result.documents.size() >= room) {
            reporter.message(gif::kTooManyWindows, path, MessageIcon::Warning);
            break;
        }
        const CGifFrame& frame = *gif.frames[i];
        auto doc = frameDocument(gif, frame, false, reporter, path, owned ? &owned->frames[i]->pixels : nullptr);
        if (!doc) return false;
        char title[16];
        std::snprintf(title, sizeof title, "_%03d", int(i));
        doc->suggestedName = base + title;
        if (settings.updateAnmFrame)
            doc->frameList.push_back(recordFor(frame, 0, 0, frame.width(), frame.height(), 0, frame.transparentIndex));
        if (i > 0) doc->modified = true;
        result.documents.push_back(std::move(doc));
    }
    return !result.documents.empty();
}

} // namespace

GifFileInfo describeGif(const CGifImage& gif) {
    GifFileInfo info;
    info.frameCount = int(gif.frames.size());
    info.screenWidth = gif.screenWidth;
    info.screenHeight = gif.screenHeight;
    info.globalTable = gif.hasGlobalTable();
    info.localTables = std::any_of(gif.frames.begin(), gif.frames.end(), [](const auto& f) { return f->hasLocalTable(); });
    info.comment = cp932ToUtf8(gif.comment);
    return info;
}

std::string gifFileInfoText(const GifFileInfo& info) {
    const char* yes = "有り";
    const char* no = "無し";
    std::string text;
    text += gif::format("・フレーム総数 : %d\r\n", info.frameCount);
    text += gif::format("・スクリーンサイズ : %d x %d\r\n", info.screenWidth, info.screenHeight);
    text += gif::format("・共通パレット : %s\r\n", info.globalTable ? yes : no);
    text += gif::format("・固有パレット : %s\r\n", info.localTables ? yes : no);
    text += gif::format("・コメント : %s\r\n", info.comment);
    return text;
}

GifImportSettings loadGifImportSettings(SettingsStore* store) {
    GifImportSettings s;
    if (store) {
        s.readMode = std::clamp(store->readInt(kGifImportSection, "m_nReadMode", 0), 0, 2);
        s.imageWidth = store->readString(kGifImportSection, "m_strImageWidth", "640");
        s.updateAnmFrame = store->readInt(kGifImportSection, "m_bUpdateAnmFrame", 0) != 0;
    }
    return s;
}

void storeGifImportSettings(SettingsStore* store, const GifImportSettings& s) {
    if (store) {
        store->writeInt(kGifImportSection, "m_nReadMode", s.readMode);
        store->writeString(kGifImportSection, "m_strImageWidth", s.imageWidth);
        store->writeInt(kGifImportSection, "m_bUpdateAnmFrame", s.updateAnmFrame ? 1 : 0);
    }
}

bool confirmLocalTables(Reporter& reporter) {
    return reporter.question(gif::kLocalTableQuestion, gif::kImportCaption, false, MessageIcon::Warning) == Answer::Yes;
}

void setGifImportPrompt(GifImportPrompt prompt) { promptSlot() = std::move(prompt); }
const GifImportPrompt& gifImportPrompt() { return promptSlot(); }

namespace {

// importGifWith; with `owned` (the same stream, which the caller gives up)
// the pixels of a frame that becomes an image of its own become its layer
// without a copy.
bool importFrames(const CGifImage& gif, CGifImage* owned, const std::string& path,
                  const GifImportSettings& settings, OpenResult& result, Reporter& reporter, int windowRoom) {
    if (gif.frames.empty()) return false;
    if (gif.frames.size() == 1) {
        auto doc = frameDocument(gif, *gif.frames.front(), true, reporter, path,
                                 owned ? &owned->frames.front()->pixels : nullptr);
        if (!doc) return false;
        result.documents.push_back(std::move(doc));
        return true;
    }
    if (settings.readMode == 2) return importWindows(gif, owned, path, settings, result, reporter, windowRoom);
    return importCombined(gif, path, settings, result, reporter);
}

bool importStream(const CGifImage& gif, CGifImage* owned, const std::string& path, OpenResult& result,
                  const OpenOptions& options, Reporter& reporter) {
    if (gif.frames.size() < 2) return importFrames(gif, owned, path, GifImportSettings{}, result, reporter, kWindowLimit);
    GifImportSettings chosen;
    if (!options.interactive) {
        chosen.readMode = std::clamp(options.gifImportMode, 0, 2);
    } else {
        chosen = loadGifImportSettings(options.settings);
        const GifFileInfo info = describeGif(gif);
        if (const GifImportPrompt& prompt = gifImportPrompt()) {
            if (!prompt(info, chosen, reporter)) return false;
            storeGifImportSettings(options.settings, chosen);
        } else if (info.localTables && chosen.readMode != 2 && !confirmLocalTables(reporter)) {
            return false;
        }
    }
    return importFrames(gif, owned, path, chosen, result, reporter, options.windowRoom);
}

} // namespace

bool importGifWith(const CGifImage& gif, const std::string& path, const GifImportSettings& settings,
                   OpenResult& result, Reporter& reporter, int windowRoom) {
    return importFrames(gif, nullptr, path, settings, result, reporter, windowRoom);
}

bool importGif(const CGifImage& gif, const std::string& path, OpenResult& result, const OpenOptions& options,
               Reporter& reporter) {
    return importStream(gif, nullptr, path, result, options, reporter);
}

bool readGifDocument(const std::string& path, OpenResult& result, const OpenOptions& options, Reporter& reporter) {
    CGifImage gif;
    if (!gif.Read(path, reporter)) return false;
    // The stream is read for this import only: its frame may give up its pixels.
    return importStream(gif, &gif, path, result, options, reporter);
}

} // namespace kelo
