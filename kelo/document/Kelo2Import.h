#pragma once
// Import of the chunked "KELO2" format: a small header and a zlib stream that
// inflates to a chunk stream (u16 tag, u32 length, data). Each image of the
// file becomes one document; the editor never writes this format.
#include "kelo/document/FileDispatch.h"

#include <string>

namespace kelo {

class Reporter;

namespace kelo2_messages {
inline constexpr const char* kOpenFailed = "ファイルのオープンに失敗しました。";
inline constexpr const char* kNotKelo2 = "このファイルはKELO2形式ではありません。";
inline constexpr const char* kNewerVersion =
    "ファイルバージョンが、現在のKELOよりも高いです。\n正確に読み込めない可能性があります。\n\n最新版のKELO2の使用をお勧めします。";
inline constexpr const char* kUnknownCompression = "この圧縮モードには対応していません。";
inline constexpr const char* kZlibInit = "Zライブラリの初期化に失敗しました。";
inline constexpr const char* kInflateError = "圧縮データ展開中にエラーが発生しました。";
inline constexpr const char* kTooManyColours = "256色を超えるKELO2ファイルはインポート出来ません。";
// Refusals of files the format allows to be written but this program cannot use.
inline constexpr const char* kTruncatedHeader = "ファイルが途中で切れています。\n読み込みを中止しました。";
inline constexpr const char* kBrokenChunk = "KELO2ファイルのチャンク（タグ %d）が壊れています。";
inline constexpr const char* kUnsupportedDepth = "%dビットのKELO2ファイルはインポート出来ません。";
inline constexpr const char* kNoImage = "KELO2ファイルに画像データが含まれていませんでした。";
inline constexpr const char* kBadImageSize = "画像サイズが正しくありません（%d x %d）。\n読み込みを中止しました。";
inline constexpr const char* kNoLayer = "%d番目の画像にレイヤが含まれていませんでした。\n読み込みを中止しました。";
inline constexpr const char* kShortPlane = "%d番目の画像のレイヤの画像データが足りません。\n読み込みを中止しました。";
inline constexpr const char* kNoPalette = "%d番目の画像に使えるパレットがありません。\n読み込みを中止しました。";
} // namespace kelo2_messages

// Reads the images of the KELO2 file at `path` into result.documents (image 0
// first; further images are marked modified and suggest "<base>_%03d"). Each
// image takes a window, so at most `windowRoom` of them are read, with the
// window-limit message when the file holds more; of each image the first 128
// layers are kept. Images above 4000 on a side are refused. On any failure
// the message has been shown and no document is added.
bool importKelo2(const std::string& path, OpenResult& result, Reporter& reporter,
                 int windowRoom = kWindowLimit);

} // namespace kelo
