#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "kelo/base/InputFile.h"

namespace zopt {

// Random access to the bytes of an input, so that readers take only the parts
// they need and can tell a short input from a complete one.
class ByteSource {
public:
    virtual ~ByteSource() = default;
    virtual std::uint64_t size() const = 0;
    // Fills out from offset; false when the input ends before out is full.
    virtual bool read(std::uint64_t offset, std::span<std::uint8_t> out) = 0;
};

class MemorySource : public ByteSource {
public:
    explicit MemorySource(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
    std::uint64_t size() const override { return bytes_.size(); }
    bool read(std::uint64_t offset, std::span<std::uint8_t> out) override;

private:
    std::span<const std::uint8_t> bytes_;
};

// A regular file only: a folder, a device or a pipe does not open.
class FileSource : public ByteSource {
public:
    explicit FileSource(const std::string& path) : file_(path) {}

    bool isOpen() const { return file_.isOpen(); }
    std::uint64_t size() const override { return file_.size(); }
    bool read(std::uint64_t offset, std::span<std::uint8_t> out) override;

private:
    kelo::InputFile file_;
};

// Creates or replaces path with bytes; false when it cannot be written. The
// bytes go to a temporary file beside path that replaces it when complete, so
// a failed write leaves the old file as it was.
bool writeWholeFile(const std::string& path, std::span<const std::uint8_t> bytes);

}  // namespace zopt
