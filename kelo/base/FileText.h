#pragma once
// Reading a whole file into a byte string.
#include <string>

namespace kelo {

enum class FileRead {
    NotOpened,  // the file could not be opened; nothing was read
    ReadError,  // opened, but reading stopped on an error (text holds what came before it),
                // or the path is a folder or device, which is not read at all
    Complete,   // every byte is in text
};

// Appends the bytes of the file at path to text. Only a regular file opens
// (InputFile.h).
FileRead readFileText(const std::string& path, std::string& text);

} // namespace kelo
