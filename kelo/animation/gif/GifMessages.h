#pragma once
// Every text the GIF codec and the GIF import show.
#include <cstdio>
#include <string>
#include <type_traits>

namespace kelo::gif {

// Reading.
inline constexpr const char* kOpenFailed = "ファイルのオープンに失敗しました。\n\n";
inline constexpr const char* kNotGif = "GIFファイルではありません。";
inline constexpr const char* kBadVersion = "バージョン文字列が異常です : %s";
inline constexpr const char* kBadGraphicControl = "グラフィックコントローラデータが異常です。";
inline constexpr const char* kPlainTextSkipped =
    "テキスト・ピクチャデータは現在サポートしておりません。\n読み飛ばします。";
inline constexpr const char* kForeignApplication =
    "アプリケーションデータ部分にアニメーション用パラメータ以外のデータが格納されていますが、\n"
    "元バージョンでは読み込む事が出来ません。\n\n読み飛ばします。";
inline constexpr const char* kBadAnimationData =
    "アプリケーションデータ部分に格納されているアニメーションデータが異常です。\n\n読み飛ばします。";
inline constexpr const char* kBadCodeSize = "画像のデコードに失敗しました。\n最小ビット数が異常です：%d";
inline constexpr const char* kReadFileError = "ファイルアクセス中にエラーが発生しました。\n読み込みを中断します。\n\n%s";
inline constexpr const char* kReadTextError = "%s\n\n読み込みを中断します。\n\n%s";
inline constexpr const char* kReadUnknownError = "原因不明のエラーが発生しました。\n読み込みを中断します。\n\n%s";

// Writing.
inline constexpr const char* kNoImage = "画像情報が存在しません。";
inline constexpr const char* kBadScreenSize = "スクリーンサイズが異常です : %d x %d";
inline constexpr const char* kBadBitCount =
    "1ピクセル辺りのビット数計算に失敗しました。\nパレットの色数が異常です : %d";
inline constexpr const char* kBadGlobalCount = "グローバルパレットの色数が異常です：%d色";
inline constexpr const char* kBadLocalCount = "ローカルパレットの色数が異常です：%d色";
inline constexpr const char* kWriteFileError = "ファイルアクセス中にエラーが発生しました。\n書き出しを中止します。\n\n%s";
inline constexpr const char* kWriteTextError = "%s\n\n書き出しを中止します。\n\n%s";
inline constexpr const char* kWriteUnknownError = "原因不明のエラーが発生しました。\n書き出しを中止します。\n\n%s";

// Import.
inline constexpr const char* kNoPalette = "ＧＩＦファイル内にパレット情報が見つかりませんでした。";
inline constexpr const char* kImportCaption = "アニメーションGIFファイルのインポート";
inline constexpr const char* kLocalTableQuestion =
    "このアニメーションGIFファイルには固有パレットが存在します。\n"
    "1つのデータへまとめて読み込む際に、共通パレットの近似色へ置き換えられます。\n"
    "よって正確な色で読み込まれない可能性があります。\n\nよろしいですか";
inline constexpr const char* kImageTooLarge =
    "必要な画像サイズが最大値を超えたため、\n読み込むことが出来ません（%d x %d）。\n";
inline constexpr const char* kTooManyLayers = "フレーム総数がレイヤ最大数を超えているため、\n読み込むことが出来ません。";
inline constexpr const char* kTooManyWindows = "同時に開くことの出来る画像の数を超えました。\n読み込みを中断します。";

namespace detail {
inline const char* arg(const std::string& s) { return s.c_str(); }
inline const char* arg(const char* s) { return s; }
inline int arg(int v) { return v; }
} // namespace detail

// printf-style formatting of the texts above (%s with strings, %d with ints).
template <typename... Args>
std::string format(const char* text, const Args&... args) {
    const int n = std::snprintf(nullptr, 0, text, detail::arg(args)...);
    std::string out(n > 0 ? std::size_t(n) : 0, '\0');
    if (n > 0) std::snprintf(out.data(), out.size() + 1, text, detail::arg(args)...);
    return out;
}

} // namespace kelo::gif
