#pragma once
// Profile access: integer and string values by section and key. The store is
// either the "kelo.ini" file beside the program or the per-user settings
// store; every caller goes through this interface with its own section
// ("Option", "Dialog\NewFile", …) and keys.
#include <cstdint>
#include <string>
#include <string_view>

namespace kelo {

class SettingsStore {
public:
    virtual ~SettingsStore() = default;
    virtual std::int32_t readInt(std::string_view section, std::string_view key, std::int32_t fallback) = 0;
    virtual void writeInt(std::string_view section, std::string_view key, std::int32_t value) = 0;
    virtual std::string readString(std::string_view section, std::string_view key, std::string_view fallback) = 0;
    virtual void writeString(std::string_view section, std::string_view key, std::string_view value) = 0;
};

} // namespace kelo
