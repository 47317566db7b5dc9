#pragma once
// The texts the raster readers and writers show (captioned with the path).
#include <string>

namespace kelo::format_messages {

inline constexpr const char* kOpenFailed = "ファイルを開けませんでした。";
inline constexpr const char* kCreateFailed = "ファイルを作成出来ませんでした。";
inline constexpr const char* kWriteFailed = "ファイルの書き込みに失敗しました。";
inline constexpr const char* kTooManyColours = "256色より色数の多い画像は読み込めません。";
inline constexpr const char* kTooLarge = "画像サイズが大き過ぎます。";
inline constexpr const char* kReadInexact = "ファイルを正確に読み込めませんでした。";
inline constexpr const char* kOutOfMemory = "メモリ不足です。";

// The status after a save: "保存しました - %s" with the path.
inline std::string savedStatus(const std::string& path) { return "保存しました - " + path; }

// BMP
inline constexpr const char* kNotBitmap = "ビットマップファイルではありません。";
inline constexpr const char* kOs2Bitmap = "現バージョンでは、OS/2用のBMPファイルは読み込めません。";
inline constexpr const char* kNoImageData = "画像データを読み込めません。";
inline constexpr const char* kUnknownCompression = "この圧縮形式のBMPファイルには対応していません。";

// PNG
inline constexpr const char* kPngCreate = "PNG構造体を作成出来ません。";
inline constexpr const char* kPngInit = "PNG構造体を初期化出来ません。";
inline constexpr const char* kPngColourType = "PNGの、このパレットタイプには対応していません。";

// MAG
inline constexpr const char* kMagUnsupported = "この形式はサポートされていません。";

// Icon
inline constexpr const char* kIconLoad = "ファイルを読み込めませんでした。";
inline constexpr const char* kIconEmpty = "画像データが含まれていませんでした。";
inline constexpr const char* kIconNoUsable = "読み込み可能な画像がありませんでした。";
inline constexpr const char* kIconTooLarge = "画像ファイルが大きすぎです\nアイコンファイルを保存出来ませんでした";
inline constexpr const char* kIconNoBlack =
    "パレットの中に黒色が存在しないため、正しく透過されません。\nあらかじめ1色でも黒をパレット内に作っておいてください。";

} // namespace kelo::format_messages
