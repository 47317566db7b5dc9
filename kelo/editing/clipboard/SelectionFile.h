#pragma once
// The selection file (.sel): the shape of a selection without its pixels.
// Little-endian:
//
//   offset 0   10 bytes  "KELO SEL" and two zero bytes
//   offset 10  16 bytes  bounds: left, top, right, bottom (signed 32-bit, image coordinates)
//   offset 26  rest      the enable plane of (right − left + 1) × (bottom − top + 1)
//                        bytes, compressed (file form, kelo/document/KeloCompList.h)
//
// A file is taken when its first ten bytes read as the text "KELO SEL". Its
// bounds may lie outside the image (the file may come from another image);
// bounds of a side below 1 or above kMaxSelectionFileSide, or reaching
// beyond ±kSelectionFileReach, and a file that ends before its plane are
// "ファイルが壊れています。" and change nothing.
#include "kelo/base/Allocation.h"
#include "kelo/editing/canvas/CanvasRect.h"

#include <string>

namespace kelo {

class CKelodrawView;
class Reporter;

inline constexpr const char* kSelectionFileFilter = "KELO専用選択範囲形式 (*.sel)|*.sel|All Files (*.*)|*.*||";
// A rotated selection of a 4000 × 4000 image is about 5700 on a side.
inline constexpr int kMaxSelectionFileSide = 8000;
inline constexpr int kSelectionFileReach = 1 << 20;

struct SelectionFileShape {
    CanvasRect bounds;
    Plane enable;  // width × height cells, 0 or 1
};

// False after "ファイルを作成出来ませんでした。" (an existing file stays as it was).
bool saveSelectionFile(const std::string& path, const CanvasRect& bounds, const Plane& enable, Reporter& reporter);

// False after "ファイルを開けませんでした。" or "ファイルが壊れています。" (messages captioned with the path).
bool readSelectionFile(const std::string& path, SelectionFileShape& out, Reporter& reporter);

// ID_MENU_SELECTED_SAVE: the view's selection (false without one).
bool saveViewSelection(CKelodrawView& view, const std::string& path);
// ID_MENU_SELECTED_LOAD: kind 30, then the shape replaces the selection with
// front and back of the background colour; the pixels under it are not
// lifted until an operation loads the front.
bool loadViewSelection(CKelodrawView& view, const std::string& path);

} // namespace kelo
