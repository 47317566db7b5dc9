#include "zopt/ByteSource.h"

#include <cstring>
#include <sys/stat.h>

namespace zopt {

bool MemorySource::read(std::uint64_t offset, std::span<std::uint8_t> out)
{
    if (offset > bytes_.size() || out.size() > bytes_.size() - offset)
        return false;
    std::memcpy(out.data(), bytes_.data() + offset, out.size());
    return true;
}

FileSource::FileSource(const std::string& path)
{
    struct stat info {};
    // Only plain files are images; a directory of the same name cannot be opened.
    if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
        return;
    file_ = std::fopen(path.c_str(), "rb");
    if (file_)
        size_ = static_cast<std::uint64_t>(info.st_size);
}

FileSource::~FileSource()
{
    if (file_)
        std::fclose(file_);
}

bool FileSource::read(std::uint64_t offset, std::span<std::uint8_t> out)
{
    if (!file_ || offset > size_ || out.size() > size_ - offset)
        return false;
    if (out.empty())
        return true;
    if (::fseeko(file_, static_cast<off_t>(offset), SEEK_SET) != 0)
        return false;
    return std::fread(out.data(), 1, out.size(), file_) == out.size();
}

bool writeWholeFile(const std::string& path, std::span<const std::uint8_t> bytes)
{
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        return false;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    return std::fclose(f) == 0 && written;
}

}  // namespace zopt
