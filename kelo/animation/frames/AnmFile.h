#pragma once
// The animation file ".anm".
//
// Text form (the one written). Texts are CP932, lines end with "\n":
//
//   ;KELO用アニメーションデータ
//   ANIME_VERSION=1
//   <empty line>
//   then per pattern:
//   <empty line>
//   ;--------------------------            (26 hyphens)
//   PATTERN_NAME=<name>
//   <empty line>
//   then per frame, numbered from 1 (one tab before FRAME_NUMBER, two before the rest):
//   	FRAME_NUMBER=<n>
//   		FILENAME=<full path of the source image, empty when it has none>
//   		WIN_TITLE=<title of the source window>
//   		SRC_X= SRC_Y= LAYER_NUM= WIDTH= HEIGHT= DEST_X= DEST_Y= DELAY=
//   		LAYER_ADD= CKEY_ENABLE= CKEY_NUM=     (one per line, decimal)
//   <empty line>
//
// Reading the text form: a line is at most 1023 bytes (the rest of a longer
// line is skipped); its line end (LF or CR LF) is dropped. Empty lines and
// lines starting with ";" are skipped, and so is everything before the first
// line starting with "ANIME_VERSION=" (its number is not checked; a file
// without it is not an animation file). Every other line is matched by its
// exact prefix, tabs included: "PATTERN_NAME=" starts a pattern (ignored with
// its frames beyond 512 patterns), "\tFRAME_NUMBER=" a frame of the current
// pattern (the number is ignored: frames are numbered by their order; frames
// beyond 512 are ignored), the "\t\t…=" lines set the current frame's fields;
// numbers are read as "%d" reads them (leading blanks, a sign, digits; held
// inside the 32-bit range; a line without digits leaves the field as it
// was). Lines before any pattern or frame, and unknown lines, are ignored.
//
// Older binary form: 10 bytes "KELO ANM", a zero byte and one byte not
// looked at; int32 frame width, int32 frame height, uint16 frame count; per
// frame int32 source x, int32 source y, uint16 layer, uint16 title length n
// and n bytes of window title. All frames go into one pattern with the
// common size, destination (0, 0), delay 33, layer mode 0, no colour key, no
// file name.
#include "kelo/animation/frames/AnmPatternSet.h"

#include <istream>
#include <string>
#include <vector>

namespace kelo {

class OpenImageWindows;
class Reporter;

inline constexpr std::size_t kAnimationLineLimit = 1023;
inline constexpr std::int32_t kBinaryFormDelay = 33;

// ---- writing ----

// The text form of every pattern. A frame whose window is open names that
// window's image path and title; any other frame the path and title it came
// with.
std::string animationFileText(const AnmPatternSet& set, const OpenImageWindows& windows);
// Writes the text form through an atomic save. False after
// kCreateFailed (captioned with the path).
bool writeAnimationFile(const std::string& path, const AnmPatternSet& set, const OpenImageWindows& windows,
                        Reporter& reporter);

// ---- reading (no windows are resolved here, nothing is reported) ----

// The text form; false when it holds no "ANIME_VERSION=" line.
bool readAnimationText(std::istream& in, std::vector<AnmPattern>& patterns);
// The binary form; false when the stream does not start with its magic or
// ends inside it.
bool readAnimationBinary(std::istream& in, std::vector<AnmPattern>& patterns);
// The binary form, then the text form, from a file.
bool readAnimationFile(const std::string& path, std::vector<AnmPattern>& patterns);

} // namespace kelo
