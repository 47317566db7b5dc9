#pragma once
// Text inside the editor's files (layer names, paths, titles) is stored in the
// Japanese Windows code page CP932; the program works in UTF-8.
#include <cstddef>
#include <string>
#include <string_view>

namespace kelo {

// CP932 bytes → UTF-8. A byte sequence that does not decode becomes U+FFFD.
std::string cp932ToUtf8(std::string_view bytes);

// UTF-8 → CP932, at most maxBytes bytes, never cutting a character in two.
// A character without a CP932 form becomes "?".
std::string utf8ToCp932(std::string_view utf8, std::size_t maxBytes = std::string::npos);

} // namespace kelo
