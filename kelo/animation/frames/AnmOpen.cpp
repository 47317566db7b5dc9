#include "kelo/animation/frames/AnmOpen.h"

#include "kelo/animation/frames/AnmFile.h"
#include "kelo/animation/frames/FrameMessages.h"
#include "kelo/animation/frames/OpenImageWindows.h"
#include "kelo/base/Reporter.h"
#include "kelo/base/TextCodec.h"

#include <set>

namespace kelo {
namespace {

// The window of that title; titles are also compared as the file stores
// them (CP932), so a title with characters CP932 lacks still finds its window.
ImageWindowId windowTitled(const OpenImageWindows& windows, const std::string& title) {
    if (ImageWindowId id = findWindowByTitle(windows, title)) return id;
    const std::string stored = utf8ToCp932(title);
    for (ImageWindowId id : windows.windows())
        if (utf8ToCp932(windows.title(id)) == stored) return id;
    return kNoWindow;
}

} // namespace

std::vector<AnmLoadRow> resolveFrameWindows(std::vector<AnmPattern>& patterns, OpenImageWindows& windows,
                                            bool openImages) {
    std::vector<AnmLoadRow> rows;
    std::set<std::string> opened;  // files asked for once already
    for (std::size_t p = 0; p < patterns.size(); ++p) {
        for (std::size_t i = 0; i < patterns[p].frames.size(); ++i) {
            AnmFrame& f = patterns[p].frames[i];
            f.window = windowTitled(windows, f.windowTitle);
            if (f.window == kNoWindow && openImages && !f.fileName.empty() && opened.insert(f.fileName).second &&
                windows.openFile(f.fileName))
                f.window = windowTitled(windows, f.windowTitle);
            if (!isFrameValid(f, windows)) f.window = kNoWindow;
            AnmLoadRow row;
            row.pattern = int(p);
            row.frame = int(i);
            row.title = f.windowTitle;
            row.fileName = f.fileName;
            row.srcX = f.srcX;
            row.srcY = f.srcY;
            row.width = f.width;
            row.height = f.height;
            row.layer = f.layer;
            row.found = f.window != kNoWindow;
            rows.push_back(std::move(row));
        }
    }
    return rows;
}

bool openAnimationFile(AnmPatternSet& set, OpenImageWindows& windows, const std::string& path, bool openImages,
                       Reporter& reporter, std::vector<AnmLoadRow>* rows) {
    std::vector<AnmPattern> patterns;
    if (!readAnimationFile(path, patterns)) {
        reporter.message(anm::kReadFailed, path, MessageIcon::Error);
        return false;
    }
    std::vector<AnmLoadRow> result = resolveFrameWindows(patterns, windows, openImages);
    for (AnmPattern& pattern : patterns) {
        recomputeAnimationSize(pattern, reporter);
        pattern.clearSelection();
        pattern.current = 0;
        pattern.anchor = -1;
        if (!pattern.frames.empty()) pattern.selectOnly(0);
    }
    set.patterns = std::move(patterns);
    set.current = set.patterns.empty() ? -1 : 0;
    if (rows) *rows = std::move(result);
    return true;
}

void rememberClosingWindow(AnmPatternSet& set, ImageWindowId window, const std::string& title,
                           const std::string& fileName) {
    for (AnmPattern& pattern : set.patterns)
        for (AnmFrame& f : pattern.frames)
            if (f.window == window) {
                f.windowTitle = title;
                f.fileName = fileName;
            }
}

} // namespace kelo
