#pragma once
// Pieces of JSON text for batch output.
#include <string>
#include <string_view>

namespace kelo {

// A JSON string literal (with its quotes) of UTF-8 text: quote, backslash and
// control characters escaped, everything else as it is.
std::string jsonString(std::string_view utf8);

// Lower-case hex of bytes.
std::string hexBytes(std::string_view bytes);

} // namespace kelo
