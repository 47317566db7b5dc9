#pragma once
// Opening an animation file: the patterns it holds replace the frame
// window's, each frame is tied to an open image window by its title
// (opening the image it names first when asked to), and the result can be
// listed ("ﾌﾚｰﾑ情報読み込み結果").
#include "kelo/animation/frames/AnmPatternSet.h"

#include <string>
#include <vector>

namespace kelo {

class OpenImageWindows;
class Reporter;

// One line of the load result: a frame and whether it found its image.
struct AnmLoadRow {
    int pattern = 0;  // 0-based
    int frame = 0;    // 0-based within the pattern
    std::string title, fileName;
    std::int32_t srcX = 0, srcY = 0, width = 0, height = 0;
    int layer = 0;
    bool found = false;
};

// Gives each frame the open window whose title equals the frame's window
// title. With `openImages`, a frame that finds none and names a file opens
// that file as a new window (each file once) and looks again. A frame that
// is then not valid gets no window; it stays in its pattern. One row per frame.
std::vector<AnmLoadRow> resolveFrameWindows(std::vector<AnmPattern>& patterns, OpenImageWindows& windows,
                                            bool openImages);

// Reads the file (binary form first, then text); on failure shows
// kReadFailed (captioned with the path) and keeps the patterns as they are.
// Otherwise the file's patterns replace the set's, the frames are resolved,
// each pattern's animation size is recomputed, the first pattern becomes
// current and in every pattern the first frame the current and only selected
// one. `rows` (when given) receives the load result.
bool openAnimationFile(AnmPatternSet& set, OpenImageWindows& windows, const std::string& path, bool openImages,
                       Reporter& reporter, std::vector<AnmLoadRow>* rows = nullptr);

// A window is closing: the frames that show it keep its image path and
// title, so that a later save still names them.
void rememberClosingWindow(AnmPatternSet& set, ImageWindowId window, const std::string& title,
                           const std::string& fileName);

} // namespace kelo
