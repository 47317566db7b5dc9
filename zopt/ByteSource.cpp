#include "zopt/ByteSource.h"

#include <cstdio>
#include <cstring>
#include <string_view>

#include "kelo/base/AtomicFile.h"

namespace zopt {

bool MemorySource::read(std::uint64_t offset, std::span<std::uint8_t> out)
{
    if (offset > bytes_.size() || out.size() > bytes_.size() - offset)
        return false;
    std::memcpy(out.data(), bytes_.data() + offset, out.size());
    return true;
}

bool FileSource::read(std::uint64_t offset, std::span<std::uint8_t> out)
{
    if (!file_.isOpen() || offset > size() || out.size() > size() - offset)
        return false;
    if (out.empty())
        return true;
    std::FILE* f = file_.stream();
    if (::fseeko(f, static_cast<off_t>(offset), SEEK_SET) != 0)
        return false;
    return std::fread(out.data(), 1, out.size(), f) == out.size();
}

bool writeWholeFile(const std::string& path, std::span<const std::uint8_t> bytes)
{
    return kelo::writeFileAtomically(
        path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

}  // namespace zopt
