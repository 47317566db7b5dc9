#pragma once
// The selection's shape on the clipboard: a "KELO VIEW" record of the
// editor's private clipboard format (kelo/base/PrivateClipboard.h), put
// there beside the picture of every selection copy:
//
//   offset 0          10 bytes  "KELO VIEW" and its terminating zero byte
//   offset 10         w × h     the enable plane, rows from the top, 1 = selected
//   offset 10 + w × h 1 byte    zero
//
// A paste takes the shape back only for a picture of the same size: the
// record must be exactly w × h + 11 bytes long, else it is ignored and the
// whole picture is selected.
#include "kelo/base/Allocation.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace kelo {

inline constexpr const char* kShapeRecordName = "KELO VIEW";
inline constexpr std::size_t kShapeNameBytes = 10;

// The record for an enable plane. Nothing (after the message "void
// CSelectedShowArea::Copy" captioned "out of memory") when memory runs out.
std::optional<std::string> makeShapeRecord(const Plane& enable);

// The enable plane (cells 0 or 1) the record holds for a picture of
// width × height; nothing when the block is no shape record or is of
// another length.
std::optional<Plane> shapeFromRecord(std::string_view block, int width, int height);

} // namespace kelo
