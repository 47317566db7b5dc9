#pragma once
// A settings store in memory for the shell's tests: values by "section/key",
// integers and strings kept apart as the per-user store keeps them.
#include "kelo/base/SettingsStore.h"

#include <map>
#include <string>

namespace kelo::test {

struct MemoryStore : SettingsStore {
    std::map<std::string, std::int32_t> ints;
    std::map<std::string, std::string> strings;

    static std::string at(std::string_view section, std::string_view key) {
        return std::string(section) + "/" + std::string(key);
    }
    std::int32_t readInt(std::string_view s, std::string_view k, std::int32_t fallback) override {
        const auto it = ints.find(at(s, k));
        return it == ints.end() ? fallback : it->second;
    }
    void writeInt(std::string_view s, std::string_view k, std::int32_t value) override { ints[at(s, k)] = value; }
    std::string readString(std::string_view s, std::string_view k, std::string_view fallback) override {
        const auto it = strings.find(at(s, k));
        return it == strings.end() ? std::string(fallback) : it->second;
    }
    void writeString(std::string_view s, std::string_view k, std::string_view value) override {
        strings[at(s, k)] = std::string(value);
    }
    bool has(std::string_view section, std::string_view key) const {
        return ints.count(at(section, key)) || strings.count(at(section, key));
    }
};

} // namespace kelo::test
