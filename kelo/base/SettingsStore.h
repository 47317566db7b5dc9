#pragma once
// Profile access: integer and string values by section and key. The store is
// either the "kelo.ini" file beside the program or the per-user settings
// store; every caller goes through this interface with its own section
// ("Option", "Dialog\NewFile", …) and keys.
//
// Binary values (the custom filters) are byte blocks. The per-user store keeps
// them as binary data; a store of text only (the profile file) keeps them as
// the string "hex:" followed by two upper-case hexadecimal digits per byte,
// which reads back exactly and which the store switch turns into binary data
// (and back).
#include <cstdint>
#include <optional>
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
    // A binary value; nullopt when missing or not binary. The default keeps the text form.
    virtual std::optional<std::string> readBinary(std::string_view section, std::string_view key);
    virtual void writeBinary(std::string_view section, std::string_view key, std::string_view bytes);
};

// The text form of a binary value ("hex:" and two digits per byte) and back;
// nullopt for text that is not of that form.
std::string binaryToText(std::string_view bytes);
std::optional<std::string> binaryFromText(std::string_view text);

} // namespace kelo
