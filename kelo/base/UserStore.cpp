#include "kelo/base/UserStore.h"

#include "kelo/base/ProfileFile.h"

#include <algorithm>

namespace kelo {

std::optional<std::int32_t> parseWholeInt(std::string_view text) {
    std::size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
        negative = text[i] == '-';
        ++i;
    }
    if (i == text.size())
        return std::nullopt;
    std::int64_t value = 0;
    for (; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9')
            return std::nullopt;
        value = value * 10 + (text[i] - '0');
        if (value > 2147483648LL)
            return std::nullopt;
    }
    if (negative)
        value = -value;
    if (value > 2147483647LL || value < -2147483648LL)
        return std::nullopt;
    return static_cast<std::int32_t>(value);
}

std::int32_t UserStore::readInt(std::string_view section, std::string_view key, std::int32_t fallback) {
    std::optional<StoredValue> v = value(section, key);
    if (!v)
        return fallback;
    if (v->type == StoredValue::Type::Integer)
        return v->integer;
    if (v->type == StoredValue::Type::String)
        return parseWholeInt(v->text).value_or(fallback);
    return fallback;
}

std::string UserStore::readString(std::string_view section, std::string_view key, std::string_view fallback) {
    std::optional<StoredValue> v = value(section, key);
    if (!v)
        return std::string(fallback);
    if (v->type == StoredValue::Type::Integer)
        return std::to_string(v->integer);
    if (v->type == StoredValue::Type::String)
        return v->text;
    return std::string(fallback);
}

std::optional<std::string> UserStore::readBinary(std::string_view section, std::string_view key) {
    std::optional<StoredValue> v = value(section, key);
    if (!v)
        return std::nullopt;
    if (v->type == StoredValue::Type::Binary)
        return v->text;
    if (v->type == StoredValue::Type::String)
        return binaryFromText(v->text);
    return std::nullopt;
}

bool MemoryUserStore::NoCaseLess::operator()(const std::string& a, const std::string& b) const {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        auto low = [](char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; };
        return (unsigned char)low(x) < (unsigned char)low(y);
    });
}

namespace {
template <class F>
void forEachPart(std::string_view path, F f) {
    while (!path.empty()) {
        std::size_t cut = path.find('\\');
        std::string_view part = path.substr(0, cut);
        if (!part.empty())
            if (!f(part))
                return;
        if (cut == std::string_view::npos)
            break;
        path.remove_prefix(cut + 1);
    }
}
} // namespace

MemoryUserStore::Node* MemoryUserStore::find(std::string_view path) {
    Node* node = &root_;
    forEachPart(path, [&](std::string_view part) {
        auto it = node->children.find(std::string(part));
        if (it == node->children.end()) {
            node = nullptr;
            return false;
        }
        node = &it->second;
        return true;
    });
    return node;
}

MemoryUserStore::Node& MemoryUserStore::create(std::string_view path) {
    Node* node = &root_;
    forEachPart(path, [&](std::string_view part) {
        node = &node->children[std::string(part)];
        return true;
    });
    return *node;
}

void MemoryUserStore::put(std::string_view section, std::string_view key, StoredValue v) {
    Node& node = create(section);
    for (auto& entry : node.values) {
        if (equalsNoCase(entry.first, key)) {
            entry.second = std::move(v);
            return;
        }
    }
    node.values.emplace_back(std::string(key), std::move(v));
}

void MemoryUserStore::writeInt(std::string_view section, std::string_view key, std::int32_t value) {
    put(section, key, StoredValue::ofInt(value));
}

void MemoryUserStore::writeString(std::string_view section, std::string_view key, std::string_view value) {
    put(section, key, StoredValue::ofString(std::string(value)));
}

void MemoryUserStore::writeBinary(std::string_view section, std::string_view key, std::string_view bytes) {
    put(section, key, StoredValue::ofBinary(std::string(bytes)));
}

void MemoryUserStore::writeOther(std::string_view section, std::string_view key) {
    put(section, key, StoredValue{StoredValue::Type::Other, 0, {}});
}

std::vector<std::string> MemoryUserStore::subkeys(std::string_view path) {
    std::vector<std::string> names;
    if (Node* node = find(path))
        for (const auto& child : node->children)
            names.push_back(child.first);
    return names;
}

std::vector<std::string> MemoryUserStore::valueNames(std::string_view path) {
    std::vector<std::string> names;
    if (Node* node = find(path))
        for (const auto& entry : node->values)
            names.push_back(entry.first);
    return names;
}

std::optional<StoredValue> MemoryUserStore::value(std::string_view path, std::string_view name) {
    Node* node = find(path);
    if (!node)
        return std::nullopt;
    for (const auto& entry : node->values)
        if (equalsNoCase(entry.first, name))
            return entry.second;
    return std::nullopt;
}

} // namespace kelo
