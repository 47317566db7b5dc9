#pragma once
// The open image windows as the animation layer sees them. The application
// implements this interface over its windows; tests implement it over plain
// documents.
#include "kelo/animation/frames/AnmFrame.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kelo {

class CKelodrawDoc;

// What an image window shows of its image: the zoom, the window's size in
// screen pixels and the image pixel at its top-left corner.
struct ImageViewport {
    int zoom = 1;
    int clientWidth = 0, clientHeight = 0;
    int scrollX = 0, scrollY = 0;
};

class OpenImageWindows {
public:
    virtual ~OpenImageWindows() = default;
    // Every open image window, in the order the application lists them.
    virtual std::vector<ImageWindowId> windows() const = 0;
    // The window's document; null when no such window is open.
    virtual CKelodrawDoc* document(ImageWindowId window) const = 0;
    // The window's title (UTF-8, the name the window shows without marks);
    // empty when no such window is open.
    virtual std::string title(ImageWindowId window) const = 0;
    // Opens an image file as a new window through the ordinary open path,
    // which reports its own failures. True when a window for it is open.
    virtual bool openFile(const std::string& path) = 0;
    // The window's view (none when no such window is open or it has no view).
    virtual std::optional<ImageViewport> viewport(ImageWindowId window) const { return std::nullopt; }
    // Scrolls the window so that image pixel (x, y) is at its top-left
    // corner, as far as its scroll range allows.
    virtual void scrollImage(ImageWindowId window, int x, int y) {}
};

// The first open window with this title; kNoWindow when none has it.
ImageWindowId findWindowByTitle(const OpenImageWindows& windows, std::string_view title);
// The open window that shows `doc`; kNoWindow when none does.
ImageWindowId windowOfDocument(const OpenImageWindows& windows, const CKelodrawDoc* doc);

// The frame's rectangle lies inside the image (x ≥ 0, y ≥ 0, x + width ≤
// image width, y + height ≤ image height, at least one pixel each way) and
// its layer is below the image's layer count.
bool frameFitsImage(const AnmFrame& frame, const CKelodrawDoc& image);
// A frame is valid when its source window is open and the frame fits that
// window's image.
bool isFrameValid(const AnmFrame& frame, const OpenImageWindows& windows);
// The document to take a valid frame's pixels from; null for an invalid frame.
const CKelodrawDoc* frameSource(const AnmFrame& frame, const OpenImageWindows& windows);

} // namespace kelo
