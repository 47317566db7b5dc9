#pragma once
// Reading a whole file into a byte string.
#include <string>

namespace kelo {

enum class FileRead {
    NotOpened,  // the file could not be opened; nothing was read
    ReadError,  // opened, but reading stopped on an error; text holds what came before it
    Complete,   // every byte is in text
};

// Appends the bytes of the file at path to text.
FileRead readFileText(const std::string& path, std::string& text);

} // namespace kelo
