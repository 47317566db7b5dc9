#include "kelo/base/PrivateClipboard.h"

#include <algorithm>
#include <chrono>
#include <random>

namespace kelo {

std::string recordName(std::string_view block, std::size_t fieldSize) {
    if (block.size() < fieldSize) return {};
    const std::string_view field = block.substr(0, fieldSize);
    const std::size_t end = field.find('\0');
    if (end == std::string_view::npos) return {};
    return std::string(field.substr(0, end));
}

bool hasRecordName(std::string_view block, std::string_view name, std::size_t fieldSize, std::size_t minimumSize) {
    if (block.size() < minimumSize || block.size() < fieldSize) return false;
    return recordName(block, fieldSize) == name;
}

std::string startRecord(std::string_view name, std::size_t fieldSize) {
    std::string block(fieldSize, '\0');
    block.replace(0, std::min(name.size(), fieldSize - 1), name.substr(0, fieldSize - 1));
    return block;
}

std::uint64_t processSessionId() {
    static const std::uint64_t id = [] {
        std::random_device device;
        std::uint64_t value = (std::uint64_t(device()) << 32) ^ device();
        value ^= std::uint64_t(std::chrono::steady_clock::now().time_since_epoch().count());
        return value == 0 ? 1 : value;
    }();
    return id;
}

} // namespace kelo
