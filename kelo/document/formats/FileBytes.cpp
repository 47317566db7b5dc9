#include "kelo/document/formats/FileBytes.h"

#include "kelo/base/Allocation.h"
#include "kelo/base/Reporter.h"
#include "kelo/document/formats/FormatMessages.h"

#include <sys/stat.h>

#include <cstdio>
#include <memory>

namespace kelo {

namespace msg = format_messages;

bool readFileBytes(const std::string& path, std::size_t limit, Bytes& out, Reporter& reporter, const char* label,
                   std::uint64_t* fileSize, const char* openFailed) {
    const char* cannotRead = openFailed ? openFailed : msg::kOpenFailed;
    struct Closer {
        void operator()(std::FILE* f) const { std::fclose(f); }
    };
    std::unique_ptr<std::FILE, Closer> file(std::fopen(path.c_str(), "rb"));
    struct stat st {};
    if (!file || fstat(fileno(file.get()), &st) != 0 || !S_ISREG(st.st_mode)) {
        reporter.message(cannotRead, path, MessageIcon::Error);
        return false;
    }
    if (fileSize) *fileSize = std::uint64_t(st.st_size);
    const std::size_t size = std::size_t(st.st_size) < limit ? std::size_t(st.st_size) : limit;
    if (!allocate(out, size, label, false)) return false;
    const std::size_t got = std::fread(out.data(), 1, size, file.get());
    if (std::ferror(file.get())) {
        out.clear();
        reporter.message(cannotRead, path, MessageIcon::Error);
        return false;
    }
    out.resize(got);  // a file that shrank while it was read
    return true;
}

bool FileSave::open() {
    if (file_.open()) return true;
    reporter_.message(msg::kCreateFailed, path_, MessageIcon::Error);
    return false;
}

bool FileSave::commit() {
    if (file_.commit()) return true;
    reporter_.message(msg::kWriteFailed, path_, MessageIcon::Error);
    return false;
}

bool saveFileBytes(const std::string& path, const Bytes& bytes, Reporter& reporter) {
    FileSave save(path, reporter);
    if (!save.open()) return false;
    save.write(bytes);
    return save.commit();
}

} // namespace kelo
