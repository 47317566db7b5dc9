#pragma once
// The colour-list file (.scm) of the colour-range window: "KELO SCM" and two
// zero bytes, then the 256 marks of the colour list, one byte per palette
// index. Loading takes the marks only when the first ten bytes read as the
// text "KELO SCM".
#include <array>
#include <cstdint>
#include <string>

namespace kelo {

class Reporter;

using ColourMarks = std::array<std::uint8_t, 256>;

inline constexpr const char* kColourListFilter = "範囲色指定マーク形式 (*.scm)|*.scm|All Files (*.*)|*.*||";

// False after "ファイルを作成出来ませんでした。" (the old file, if any, stays as it was).
bool saveColourList(const std::string& path, const ColourMarks& marks, Reporter& reporter);
// False after "ファイルを開けませんでした。". A file of another kind opens but
// changes nothing (true, marks untouched).
bool loadColourList(const std::string& path, ColourMarks& marks, Reporter& reporter);

} // namespace kelo
