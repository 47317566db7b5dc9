#include "kelo/base/FileText.h"

#include "kelo/base/InputFile.h"

namespace kelo {

FileRead readFileText(const std::string& path, std::string& text) {
    InputFile file(path);
    if (file.notRegular())
        return FileRead::ReadError;  // there, but nothing a text can be read from
    if (!file.isOpen())
        return FileRead::NotOpened;
    std::FILE* f = file.stream();
    char buffer[8192];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0)
        text.append(buffer, n);
    return std::ferror(f) ? FileRead::ReadError : FileRead::Complete;
}

} // namespace kelo
