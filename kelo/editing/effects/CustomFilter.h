#pragma once
// A custom filter of "カスタムフィルタ": a 7 × 7 kernel of signed integers,
// a divisor and an addend, and a name. Applying it: for every enabled cell
// and every non-zero kernel entry k at offset (dx, dy) (−3 … 3), the sample
// is the neighbour when it is inside the rectangle and enabled, else the cell
// itself; per channel sum += colour × k (64-bit, so no kernel overflows);
// then a checked channel becomes clamp((divisor = 0 ? 0 : sum / divisor,
// truncated toward zero) + addend) and an unchecked one keeps the cell's value.
//
// Stored form (332 bytes, all integers little-endian), one binary settings
// value "data%03d" per filter in section "Dialog\CustomFilter":
//   0    196  kernel, 49 × int32, row by row from the top
//   196  4    divisor
//   200  4    addend
//   204  128  name, NUL-terminated
// The list holds at most 32 filters.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kelo {

class SettingsStore;

inline constexpr std::size_t kCustomFilterBytes = 332;
inline constexpr int kMaxCustomFilters = 32;
inline constexpr const char* kCustomFilterSection = "Dialog\\CustomFilter";

struct CustomFilter {
    std::array<std::int32_t, 49> kernel{};  // [row × 7 + column], offsets −3 … 3
    std::int32_t divisor = 1;
    std::int32_t addend = 0;
    std::string name;  // at most 127 bytes

    std::int32_t at(int dx, int dy) const { return kernel[std::size_t((dy + 3) * 7 + dx + 3)]; }
    friend bool operator==(const CustomFilter&, const CustomFilter&) = default;
};

// A new filter of the list: divisor 1, addend 0, name "noname%02d" with its index.
CustomFilter newCustomFilter(int index);

std::vector<std::uint8_t> encodeCustomFilter(const CustomFilter& f);
// Nullopt unless exactly 332 bytes (the name is cut at its first NUL).
std::optional<CustomFilter> decodeCustomFilter(std::string_view bytes);

// The dialog's state in the store: m_check_r, m_check_g, m_check_b (1),
// m_filter_count, m_open (the filter shown) and the filters.
struct CustomFilterSettings {
    std::array<bool, 3> channels{true, true, true};
    std::vector<CustomFilter> filters;
    int open = 0;
};
// The key of filter i ("data000" …) in section "Dialog\CustomFilter".
std::string customFilterKey(int index);
CustomFilterSettings loadCustomFilters(SettingsStore& store);
void saveCustomFilters(SettingsStore& store, const CustomFilterSettings& settings);

} // namespace kelo
