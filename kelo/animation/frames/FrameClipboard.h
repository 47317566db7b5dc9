#pragma once
// The frame and pattern clipboards. Both records are kinds of the editor's
// private clipboard record (kelo/base/PrivateClipboard.h):
//
//   frames:  20-byte name field "KELO AFRM FRM", int32 count, count frame records
//   pattern: 20-byte name field "KELO AFRM PAT", the pattern name (UTF-8)
//            ended by a zero byte, int32 current frame index, int32 count,
//            count frame records
//
// A frame record is 72 bytes, integers little-endian:
//
//   0 int32 source x      4 int32 source y     8 int32 width    12 int32 height
//  16 int32 destination x 20 int32 destination y               24 int32 delay (ms)
//  28 byte layer mode     29 byte colour key enabled           30 byte colour key index
//  31 byte selected       32 uint16 layer      34 … 39 zero
//  40 uint64 source window (the application's number of the image window)
//  48 uint64 the session of the process that wrote it (processSessionId())
//  56 … 71 zero
//
// The records name open image windows, so they mean something only to the
// process that wrote them: a frame from another session, or whose window has
// closed, or that no longer fits its image, is skipped without a word.
#include "kelo/animation/frames/AnmPatternSet.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kelo {

class OpenImageWindows;
class Reporter;

inline constexpr const char* kFrameRecordName = "KELO AFRM FRM";
inline constexpr const char* kPatternRecordName = "KELO AFRM PAT";
inline constexpr std::size_t kAnimationRecordNameField = 20;
inline constexpr std::size_t kFrameRecordSize = 72;

// The selected frames of the pattern, in order; nothing when none is
// selected (or, after the out-of-memory report naming
// CAnmFrameChild::CopyFrame, when memory runs out).
std::optional<std::string> copyFrames(const AnmPattern& pattern);
// The whole pattern (out of memory: CAnmFrameChild::CopyPattern).
std::optional<std::string> copyPattern(const AnmPattern& pattern);

// The frames of a frame record in order, their windows cleared when they come
// from another session; false when the block is not a readable frame record
// (too short, another name, count below 1 or beyond the block).
bool readFrameRecord(std::string_view block, std::vector<AnmFrame>& frames);
// The name, current index and frames of a pattern record; false as above.
bool readPatternRecord(std::string_view block, std::string& name, int& current, std::vector<AnmFrame>& frames);

enum class PasteMode {
    Append,  // "貼り付け(&P)": at the end
    Insert,  // "挿入貼り付け(&S)": before the current frame (or pattern)
};

// Pastes the frames of a frame record into the current pattern (making one
// when there is none): the valid ones, in order, become the selection.
// Appended frames leave the last pasted one current; inserted ones stand
// before the current frame, which stays current. An unreadable record shows
// kClipboardReadFailed; a full pattern ends the paste with kNoMoreFrames.
// Returns the number of frames pasted (-1 when the record was unreadable).
int pasteFrames(AnmPatternSet& set, const OpenImageWindows& windows, std::string_view block, PasteMode mode,
                Reporter& reporter);
// Pastes a pattern record as a new pattern with its name and valid frames,
// at the end or at the current pattern's position; it becomes current. False
// after kClipboardReadFailed for an unreadable record, or after
// kNoMorePatterns at 512 patterns.
bool pastePattern(AnmPatternSet& set, const OpenImageWindows& windows, std::string_view block, PasteMode mode,
                  Reporter& reporter);

} // namespace kelo
