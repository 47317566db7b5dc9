#pragma once
// The per-user settings store (what "Software\Nurami\KELO" of the current
// user's registry is on the original platform): a tree of keys under one root,
// each section a key path such as "Option" or "Dialog\NewFile" (backslash
// separated), each key holding named integer or string values.
//
// Besides profile access it offers what the store switch needs: enumeration
// of subkeys and values and deletion of the whole tree. Integers read as text
// give their decimal form; text that is a whole decimal number reads as an
// integer (after a copy from the file, "-5" is stored as text). Binary values
// are kept as bytes (in `text`); a string of the binary text form of
// SettingsStore.h also reads as binary.
#include "kelo/base/SettingsStore.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kelo {

struct StoredValue {
    enum class Type { Integer, String, Binary, Other };
    Type type = Type::String;
    std::int32_t integer = 0;
    std::string text;

    static StoredValue ofInt(std::int32_t v) { return {Type::Integer, v, {}}; }
    static StoredValue ofString(std::string s) { return {Type::String, 0, std::move(s)}; }
    static StoredValue ofBinary(std::string bytes) { return {Type::Binary, 0, std::move(bytes)}; }
    bool operator==(const StoredValue&) const = default;
};

class UserStore : public SettingsStore {
public:
    // `path` "" is the root key; "Dialog" or "Dialog\NewFile" name subkeys.
    // Subkey names of `path` in enumeration order.
    virtual std::vector<std::string> subkeys(std::string_view path) = 0;
    // Value names of `path` in enumeration order.
    virtual std::vector<std::string> valueNames(std::string_view path) = 0;
    virtual std::optional<StoredValue> value(std::string_view path, std::string_view name) = 0;
    // Deletes the root key with everything below it.
    virtual void deleteAll() = 0;
    // Makes the written data durable; false on failure.
    virtual bool flush() { return true; }

    // Profile access in terms of value().
    std::int32_t readInt(std::string_view section, std::string_view key, std::int32_t fallback) override;
    std::string readString(std::string_view section, std::string_view key, std::string_view fallback) override;
    std::optional<std::string> readBinary(std::string_view section, std::string_view key) override;
};

// A whole decimal number with an optional sign that fits 32 bits, else nullopt.
std::optional<std::int32_t> parseWholeInt(std::string_view text);

// The tree in memory, with the enumeration order of the platform registry:
// subkeys sorted by name without regard to case, values in creation order.
// Names match without regard to ASCII case. Used by tests and as a stand-in.
class MemoryUserStore : public UserStore {
public:
    void writeInt(std::string_view section, std::string_view key, std::int32_t value) override;
    void writeString(std::string_view section, std::string_view key, std::string_view value) override;
    void writeBinary(std::string_view section, std::string_view key, std::string_view bytes) override;
    std::vector<std::string> subkeys(std::string_view path) override;
    std::vector<std::string> valueNames(std::string_view path) override;
    std::optional<StoredValue> value(std::string_view path, std::string_view name) override;
    void deleteAll() override { root_ = Node{}; }

    // A value of a type the profile functions do not handle (binary data).
    void writeOther(std::string_view section, std::string_view key);
    bool isEmpty() const { return root_.children.empty() && root_.values.empty(); }

private:
    struct NoCaseLess {
        bool operator()(const std::string& a, const std::string& b) const;
    };
    struct Node {
        std::map<std::string, Node, NoCaseLess> children;
        std::vector<std::pair<std::string, StoredValue>> values;
    };
    Node* find(std::string_view path);
    Node& create(std::string_view path);
    void put(std::string_view section, std::string_view key, StoredValue v);

    Node root_;
};

} // namespace kelo
