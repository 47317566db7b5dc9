#include "kelo/base/SettingsStore.h"

namespace kelo {
namespace {
constexpr std::string_view kBinaryPrefix = "hex:";

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}
} // namespace

std::string binaryToText(std::string_view bytes) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string out(kBinaryPrefix);
    out.reserve(kBinaryPrefix.size() + bytes.size() * 2);
    for (char c : bytes) {
        const auto b = std::uint8_t(c);
        out += kDigits[b >> 4];
        out += kDigits[b & 15];
    }
    return out;
}

std::optional<std::string> binaryFromText(std::string_view text) {
    if (text.substr(0, kBinaryPrefix.size()) != kBinaryPrefix) return std::nullopt;
    text.remove_prefix(kBinaryPrefix.size());
    if (text.size() % 2 != 0) return std::nullopt;
    std::string out;
    out.reserve(text.size() / 2);
    for (std::size_t i = 0; i < text.size(); i += 2) {
        const int hi = hexDigit(text[i]), lo = hexDigit(text[i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        out += char(hi * 16 + lo);
    }
    return out;
}

std::optional<std::string> SettingsStore::readBinary(std::string_view section, std::string_view key) {
    // A missing value reads as the fallback, which is not of the binary form.
    return binaryFromText(readString(section, key, ""));
}

void SettingsStore::writeBinary(std::string_view section, std::string_view key, std::string_view bytes) {
    writeString(section, key, binaryToText(bytes));
}

} // namespace kelo
