#include "kelo/editing/effects/CustomFilter.h"

#include "kelo/base/SettingsStore.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace kelo {
namespace {

void putInt(std::vector<std::uint8_t>& out, std::size_t at, std::int32_t v) {
    const auto u = std::uint32_t(v);
    for (int i = 0; i < 4; ++i) out[at + std::size_t(i)] = std::uint8_t(u >> (8 * i));
}

std::int32_t getInt(std::string_view in, std::size_t at) {
    std::uint32_t u = 0;
    for (int i = 0; i < 4; ++i) u |= std::uint32_t(std::uint8_t(in[at + std::size_t(i)])) << (8 * i);
    return std::int32_t(u);
}

constexpr std::size_t kDivisorAt = 196, kAddendAt = 200, kNameAt = 204, kNameBytes = 128;

} // namespace

CustomFilter newCustomFilter(int index) {
    CustomFilter f;
    char name[16];
    std::snprintf(name, sizeof name, "noname%02d", index);
    f.name = name;
    return f;
}

std::vector<std::uint8_t> encodeCustomFilter(const CustomFilter& f) {
    std::vector<std::uint8_t> out(kCustomFilterBytes, 0);
    for (std::size_t i = 0; i < f.kernel.size(); ++i) putInt(out, i * 4, f.kernel[i]);
    putInt(out, kDivisorAt, f.divisor);
    putInt(out, kAddendAt, f.addend);
    const std::size_t n = std::min(f.name.size(), kNameBytes - 1);
    std::memcpy(&out[kNameAt], f.name.data(), n);
    return out;
}

std::optional<CustomFilter> decodeCustomFilter(std::string_view in) {
    if (in.size() != kCustomFilterBytes) return std::nullopt;
    CustomFilter f;
    for (std::size_t i = 0; i < f.kernel.size(); ++i) f.kernel[i] = getInt(in, i * 4);
    f.divisor = getInt(in, kDivisorAt);
    f.addend = getInt(in, kAddendAt);
    const std::string_view name = in.substr(kNameAt, kNameBytes - 1);
    f.name = std::string(name.substr(0, name.find('\0')));
    return f;
}

std::string customFilterKey(int index) {
    char key[16];
    std::snprintf(key, sizeof key, "data%03d", index);
    return key;
}

CustomFilterSettings loadCustomFilters(SettingsStore& store) {
    CustomFilterSettings s;
    s.channels = {store.readInt(kCustomFilterSection, "m_check_r", 1) != 0,
                  store.readInt(kCustomFilterSection, "m_check_g", 1) != 0,
                  store.readInt(kCustomFilterSection, "m_check_b", 1) != 0};
    const int count = std::clamp(store.readInt(kCustomFilterSection, "m_filter_count", 0), 0, kMaxCustomFilters);
    for (int i = 0; i < count; ++i) {
        // A value that is missing or not a filter ends the list there.
        const std::optional<std::string> bytes = store.readBinary(kCustomFilterSection, customFilterKey(i));
        std::optional<CustomFilter> f = bytes ? decodeCustomFilter(*bytes) : std::nullopt;
        if (!f) break;
        s.filters.push_back(std::move(*f));
    }
    s.open = std::clamp(store.readInt(kCustomFilterSection, "m_open", 0), 0, std::max(0, int(s.filters.size()) - 1));
    return s;
}

void saveCustomFilters(SettingsStore& store, const CustomFilterSettings& s) {
    store.writeInt(kCustomFilterSection, "m_check_r", s.channels[0] ? 1 : 0);
    store.writeInt(kCustomFilterSection, "m_check_g", s.channels[1] ? 1 : 0);
    store.writeInt(kCustomFilterSection, "m_check_b", s.channels[2] ? 1 : 0);
    const int count = std::min(int(s.filters.size()), kMaxCustomFilters);
    for (int i = 0; i < count; ++i) {
        const std::vector<std::uint8_t> bytes = encodeCustomFilter(s.filters[std::size_t(i)]);
        store.writeBinary(kCustomFilterSection, customFilterKey(i),
                          std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    }
    store.writeInt(kCustomFilterSection, "m_filter_count", count);
    store.writeInt(kCustomFilterSection, "m_open", s.open);
}

} // namespace kelo
