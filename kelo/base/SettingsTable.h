#pragma once
// One table of (key, field) per settings section drives both reading and
// writing of a record, so the two can never disagree. The field's type says
// how the value is stored: bool is a flag (0/1, true when non-zero), uint8_t a
// byte (low 8 bits kept), uint16_t a 16-bit number (low 16 bits kept),
// int32_t an integer, std::string a text; a std::array of int32_t entry names
// one element.
#include "kelo/base/SettingsStore.h"

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

namespace kelo {

inline constexpr std::size_t kSettingArraySize = 7;

template <class R>
struct SettingField {
    using Member = std::variant<bool R::*, std::uint8_t R::*, std::uint16_t R::*, std::int32_t R::*,
                                std::string R::*, std::array<std::int32_t, kSettingArraySize> R::*>;
    const char* key;
    Member member;
    int index = 0;  // element of an array member
};

template <class R>
struct SettingSection {
    const char* name;
    std::span<const SettingField<R>> fields;
};

// Reads every field in table order, each with the field's current value as
// the default, and stores the normalised value back.
template <class R>
void loadSection(SettingsStore& store, const SettingSection<R>& section, R& record) {
    for (const SettingField<R>& f : section.fields) {
        std::visit(
            [&](auto member) {
                using T = std::remove_reference_t<decltype(record.*member)>;
                T& field = record.*member;
                if constexpr (std::is_same_v<T, bool>)
                    field = store.readInt(section.name, f.key, field ? 1 : 0) != 0;
                else if constexpr (std::is_same_v<T, std::uint8_t>)
                    field = static_cast<std::uint8_t>(store.readInt(section.name, f.key, field) & 0xFF);
                else if constexpr (std::is_same_v<T, std::uint16_t>)
                    field = static_cast<std::uint16_t>(store.readInt(section.name, f.key, field) & 0xFFFF);
                else if constexpr (std::is_same_v<T, std::int32_t>)
                    field = store.readInt(section.name, f.key, field);
                else if constexpr (std::is_same_v<T, std::string>)
                    field = store.readString(section.name, f.key, field);
                else
                    field[f.index] = store.readInt(section.name, f.key, field[f.index]);
            },
            f.member);
    }
}

// Writes one field of the record.
template <class R>
void saveField(SettingsStore& store, const SettingSection<R>& section, const SettingField<R>& f, const R& record) {
    std::visit(
        [&](auto member) {
            using T = std::remove_cvref_t<decltype(record.*member)>;
            const T& field = record.*member;
            if constexpr (std::is_same_v<T, bool>)
                store.writeInt(section.name, f.key, field ? 1 : 0);
            else if constexpr (std::is_same_v<T, std::string>)
                store.writeString(section.name, f.key, field);
            else if constexpr (std::is_integral_v<T>)
                store.writeInt(section.name, f.key, static_cast<std::int32_t>(field));
            else
                store.writeInt(section.name, f.key, field[f.index]);
        },
        f.member);
}

template <class R>
void saveSection(SettingsStore& store, const SettingSection<R>& section, const R& record) {
    for (const SettingField<R>& f : section.fields) saveField(store, section, f, record);
}

// The field of a key (null when the section has none).
template <class R>
const SettingField<R>* findField(const SettingSection<R>& section, std::string_view key) {
    for (const SettingField<R>& f : section.fields)
        if (key == f.key) return &f;
    return nullptr;
}

} // namespace kelo
