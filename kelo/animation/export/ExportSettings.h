#pragma once
// The values the export dialogs keep in the settings store: the AVI export
// ("Dialog\SaveAsAVI") and the animated GIF export ("Dialog\SaveAsAnimeGIF").
// Field names are the stored key names.
#include <cstdint>
#include <string>

namespace kelo {

class SettingsStore;

enum AviColourType : std::int32_t {
    kAvi8Bit = 0,   // "256色 - 8Bit (&0)"
    kAvi16Bit = 1,  // "ハイカラー - 16Bit(&1)"
    kAvi24Bit = 2,  // "フルカラー - 24Bit(2)"
};

enum AviBackground : std::int32_t {
    kAviWhite = 0,   // "白(&W)"
    kAviBlack = 1,   // "黒(&L)"
    kAviCustom = 2,  // "指定(&P)"
};

inline constexpr int kMaxAviFps = 100000;
inline constexpr int kMaxExportLoops = 9999;

struct AviExportSettings {
    std::int32_t m_nColorType = kAvi16Bit;
    bool m_bUseTopPalette = false;  // "先頭フレームのパレットを使用する(&H)"
    std::int32_t m_nBGColor = kAviWhite;
    std::int32_t m_BGCustom_R = 128;
    std::int32_t m_BGCustom_G = 128;
    std::int32_t m_BGCustom_B = 128;
    bool m_bInitFrame = false;  // "フレーム描画前に毎回背景色で塗りつぶす(&I)"
    bool m_bLoop = false;       // "ループさせる(&O)"
    std::int32_t m_nLoop = 1;   // "繰り返す回数"
    std::int32_t m_nFPS = 1000;
    // The encoder chosen last (its name in the encoder list; empty:
    // uncompressed frames).
    std::string m_strCodec;
};

enum GifDisposalChoice : std::int32_t {
    kGifDisposalNone = 0,        // "指定しない(&D)"
    kGifDisposalKeep = 1,        // "何もしない(&N)"
    kGifDisposalBackground = 2,  // "背景色でクリアする(&B)"
    kGifDisposalPrevious = 3,    // "前の状態に戻す(&R)"
};

struct GifExportSettings {
    bool m_bPaletteUseTopFrame = false;
    std::int32_t m_nLoop = 0;         // "ループ数": 0 endless, 1 once, n in total
    bool m_bLocalPalette = false;     // "固有カラー・テーブルを使用する(&L)"
    std::int32_t m_nBGMode = kGifDisposalBackground;  // "次のフレームを表示する前に行う処理(&B)"
};

// Each read uses the current values as defaults and holds them to their
// ranges. A null store reads and writes nothing.
void loadAviExportSettings(SettingsStore* store, AviExportSettings& settings);
void saveAviExportSettings(SettingsStore* store, const AviExportSettings& settings);
void loadGifExportSettings(SettingsStore* store, GifExportSettings& settings);
void saveGifExportSettings(SettingsStore* store, const GifExportSettings& settings);

// The values held to what the exports can do (colour type 0–2, background
// 0–2 with components 0–255, 1 … 9999 loops, 1 … 100000 FPS; GIF loop count
// 0 … 65535, disposal 0–3).
void normalise(AviExportSettings& settings);
void normalise(GifExportSettings& settings);

} // namespace kelo
