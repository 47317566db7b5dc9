#pragma once
// The texts the frame window and its commands show.
namespace kelo::anm {

inline constexpr const char* kCaption = "KELO";
inline constexpr const char* kWindowTitle = "アニメーション フレーム";
inline constexpr const char* kPropertiesTitle = "フレーム プロパティ";

inline constexpr const char* kNoMorePatterns = "これ以上パターンを追加する事は出来ません";
inline constexpr const char* kNoMoreFrames = "これ以上フレームを追加する事は出来ません";
inline constexpr const char* kOutsideImage = "範囲が画像からはみ出しているため、取り込めません";
inline constexpr const char* kClearAllQuestion = "複数のｱﾆﾒｰｼｮﾝ･ﾊﾟﾀｰﾝを全て消去します。\nよろしいですか？";
inline constexpr const char* kClipboardOpenFailed = "クリップボードを開けませんでした";
inline constexpr const char* kClipboardReadFailed = "データをクリップボードから読み込めませんでした";
inline constexpr const char* kNegativeShifted = "表示座標の一部が負の値になりました。\n全て正の値になるように、調節します。";
inline constexpr const char* kOverMaximum = "表示範囲が最大値を越えました。\n全て収まるように、調節します。";
inline constexpr const char* kCreateFailed = "ファイルを作成出来ませんでした。";
inline constexpr const char* kReadFailed = "ファイルの読み込みに失敗しました";
inline constexpr const char* kCapturePrompt = "フレームを画像から選択して下さい";
inline constexpr const char* kDragPrompt = "ドラッグにて始点と終点を指定して下さい";
inline constexpr const char* kPresetTooSmall = "各値は 24 以上を指定して下さい";
inline constexpr const char* kRowTooSmall = "[ １ﾌﾚｰﾑの高さ ] は 24 以上を指定して下さい";

// Routine names of the out-of-memory reports.
inline constexpr const char* kCopyFrameLabel = "CAnmFrameChild::CopyFrame";
inline constexpr const char* kCopyPatternLabel = "CAnmFrameChild::CopyPattern";

} // namespace kelo::anm
