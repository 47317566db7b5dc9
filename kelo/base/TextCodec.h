#pragma once
// Text inside the editor's files (layer names, paths, titles) is stored in the
// Japanese Windows code page CP932; the program works in UTF-8.
#include <cstddef>
#include <string>
#include <string_view>

namespace kelo {

// CP932 bytes → UTF-8 (the Windows mapping: 0x8160 is U+FF5E, 0x815C U+2015,
// and so on). A byte sequence that does not decode becomes U+FFFD.
std::string cp932ToUtf8(std::string_view bytes);

// UTF-8 → CP932, at most maxBytes bytes, never cutting a character in two.
// Characters that CP932 lacks are brought as close as the converter can
// (the JIS look-alikes such as U+301C → 0x8160, then transliteration such as
// "é" → "e", "€" → "EUR"); anything left, and bytes that are not UTF-8,
// becomes "?".
std::string utf8ToCp932(std::string_view utf8, std::size_t maxBytes = std::string::npos);

// The first maxBytes bytes of CP932 text at most, ending before the first NUL
// and never between the two bytes of a double-byte character.
std::string cutCp932(std::string_view bytes, std::size_t maxBytes);

// True for a byte that starts a CP932 double-byte character.
bool isCp932LeadByte(unsigned char c);

} // namespace kelo
