#pragma once

namespace zopt::messages {

// Console texts, each printed with a newline.
inline constexpr const char* kBanner = "ZOPT ver1.10  スプライトデータ縮小ツール";
inline constexpr const char* kUsage = "Usage: zopt [configuration file]  (default: zopt.cnf)";
inline constexpr const char* kCantOpen = "Error: can't open %s!";
inline constexpr const char* kNotFourBit = "Error: not 4bits noncompression Windows Bitmap. %s!";
inline constexpr const char* kHardwarePalette = "Error: G-Palette read not saport for WIN32!";
inline constexpr const char* kHardwareInput = "Error: vram read not saport for WIN32!";
inline constexpr const char* kHardwareOutput = "Error: write vram not saport for WIN32!";
inline constexpr const char* kUnknownInput = "Error: no suport input mode!";
inline constexpr const char* kUnknownOutput = "Error: no suport output mode!";
inline constexpr const char* kOutOfMemory = "Error: out of memory (%s bytes requested)!";
inline constexpr const char* kMissingPath = "Error: no [file] %s in %s!";
inline constexpr const char* kScaleRange = "Error: [scale] %s must be at most 1!";
inline constexpr const char* kTooLarge = "Error: image too large. %s!";
inline constexpr const char* kTooShort = "Error: file too short. %s!";

}  // namespace zopt::messages
