#pragma once
// The texts of the animation exports (with kCreateFailed of FrameMessages.h).
#include "kelo/animation/frames/FrameMessages.h"

namespace kelo::anm {

inline constexpr const char* kNoFrames = "フレームが存在しません。";
inline constexpr const char* kNoExtension = "ファイル名に拡張子が付いていません";
inline constexpr const char* kCodecUnusable = "この圧縮プログラムは使用出来ません。";
inline constexpr const char* kWriteFailed = "ファイルの書き込みに失敗しました。";
inline constexpr const char* kAviCaution =
    "「保存」をクリックすると、使用するコーデックを選択するダイアログが出ます。\n"
    "ここで、一部のコーデックを選択すると、KELOが強制する場合がありますので、\n"
    "必要なデータはあらかじめ保存しておいて下さい。";

} // namespace kelo::anm
