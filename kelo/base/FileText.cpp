#include "kelo/base/FileText.h"

#include <cstdio>

namespace kelo {

FileRead readFileText(const std::string& path, std::string& text) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f)
        return FileRead::NotOpened;
    char buffer[8192];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0)
        text.append(buffer, n);
    const bool ok = !std::ferror(f);
    std::fclose(f);
    return ok ? FileRead::Complete : FileRead::ReadError;
}

} // namespace kelo
