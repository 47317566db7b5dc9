#pragma once
// File access shared by the raster readers and writers: a file read into
// memory with a size cap, and a save through AtomicFile that reports its
// failures the same way for every format.
#include "kelo/base/AtomicFile.h"

#include <cstdint>
#include <string>
#include <vector>

namespace kelo {

class Reporter;

using Bytes = std::vector<std::uint8_t>;

// Reads at most `limit` bytes from the start of the file into `out`.
// False, after "ファイルを開けませんでした。" captioned with the path, when the
// file cannot be opened or read, or is not a regular file; memory that cannot
// be had gets the allocation routine's message with `label`. `fileSize`,
// when given, receives the size of the whole file; `openFailed` replaces the
// message for a file that cannot be read.
bool readFileBytes(const std::string& path, std::size_t limit, Bytes& out, Reporter& reporter,
                   const char* label = "file reading", std::uint64_t* fileSize = nullptr,
                   const char* openFailed = nullptr);

// A save in progress: open() creates the temporary file beside `path`
// ("ファイルを作成出来ませんでした。" when it cannot), commit() puts it in place
// ("ファイルの書き込みに失敗しました。" when any write failed). Until commit
// the old file stays untouched; a save that is abandoned leaves it as it was.
class FileSave {
public:
    FileSave(const std::string& path, Reporter& reporter) : file_(path), path_(path), reporter_(reporter) {}
    bool open();
    // A failed write is reported by commit(), which then leaves the old file.
    bool write(const void* data, std::size_t size) { return file_.write(data, size); }
    bool write(const Bytes& bytes) { return file_.write(bytes.data(), bytes.size()); }
    bool commit();
    AtomicFile& file() { return file_; }

private:
    AtomicFile file_;
    std::string path_;
    Reporter& reporter_;
};

// The whole file at once through FileSave.
bool saveFileBytes(const std::string& path, const Bytes& bytes, Reporter& reporter);

} // namespace kelo
