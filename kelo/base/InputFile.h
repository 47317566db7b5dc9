#pragma once
// Opening a file for reading when a file is what is expected. Only a regular
// file opens: a folder, a device such as /dev/zero, a pipe or a socket is
// refused at once (a pipe without waiting for a writer), so a reader never
// blocks or reads without end. The size is known before the first read, and
// readers take no more than it, and no more than their format can use.
#include <cstdint>
#include <cstdio>
#include <string>

namespace kelo {

class InputFile {
public:
    explicit InputFile(const std::string& path);
    ~InputFile();
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;

    // False when the path is missing, unreadable or not a regular file.
    bool isOpen() const { return file_ != nullptr; }
    // True when the path opened but is not a regular file.
    bool notRegular() const { return notRegular_; }
    std::FILE* stream() const { return file_; }
    // The file's size when it was opened.
    std::uint64_t size() const { return size_; }

private:
    std::FILE* file_ = nullptr;
    std::uint64_t size_ = 0;
    bool notRegular_ = false;
};

} // namespace kelo
