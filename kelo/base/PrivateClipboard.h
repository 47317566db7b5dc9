#pragma once
// The editor's private clipboard record: one clipboard format of this program
// that several subsystems share, told apart by the name at the start of the
// record.
//
// On the desktop clipboard the record is the data of the MIME type
// kPrivateClipboardMime (the Qt helpers that put it there and take it back
// are in kelo/editing/gui/PrivateClipboard.h). The data is a byte block:
//
//   offset 0        the record's name: ASCII, ended by a zero byte; the
//                   name field has a fixed size per record kind and is
//                   padded with zero bytes
//   after the name  the kind's own content, integers little-endian
//
// Kinds in use (name field size, name):
//   20 bytes "KELO AFRM FRM"  animation frames    (kelo/animation/frames/FrameClipboard.h)
//   20 bytes "KELO AFRM PAT"  animation pattern   (kelo/animation/frames/FrameClipboard.h)
//   10 bytes "KELO PAL"       palette entries: 8 name bytes, 2 zero bytes,
//                             n − 1, the step as a signed byte, then n × (r, g, b)
//                             (kelo/palette/PaletteClipboard.h)
//   10 bytes "KELO VIEW"      a selection's shape beside its copied picture: the
//                             enable plane, then a zero byte (kelo/editing/clipboard/SelectionShape.h)
//
// A reader checks the kind with hasRecordName() before it looks at anything
// else, and checks every count against the size of the block.
//
// Records that refer to things of the running program (image windows) also
// carry processSessionId(), so that a record another editor process left on
// the clipboard is never taken for one of ours.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace kelo {

inline constexpr const char* kPrivateClipboardMime = "application/x-kelo-private";

// The name of a record: the bytes before the first zero byte among the first
// `fieldSize` bytes (empty when the block is shorter than that, or when no
// zero byte ends the name inside the field).
std::string recordName(std::string_view block, std::size_t fieldSize);

// True when the block is at least `minimumSize` bytes long and its name
// field of `fieldSize` bytes holds `name`.
bool hasRecordName(std::string_view block, std::string_view name, std::size_t fieldSize, std::size_t minimumSize);

// A new block that starts with `name` in a zero-padded field of `fieldSize`
// bytes (the name must be shorter than the field).
std::string startRecord(std::string_view name, std::size_t fieldSize);

// A number that differs between any two runs of the program (chosen at random
// once per process).
std::uint64_t processSessionId();

} // namespace kelo
