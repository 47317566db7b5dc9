#include "kelo/shell/StoreCopy.h"

#include "kelo/shell/ProfileFile.h"
#include "kelo/shell/UserStore.h"

#include <string>

namespace kelo {
namespace {

constexpr std::size_t kLineBuffer = 1000;

void handlePiece(std::string_view piece, std::string& section, UserStore& store) {
    // A C string ends at the first NUL byte.
    piece = piece.substr(0, piece.find('\0'));
    std::size_t lf = piece.find('\n');
    if (lf != std::string_view::npos) {
        piece = piece.substr(0, lf);
        if (!piece.empty() && piece.back() == '\r')
            piece.remove_suffix(1);
    }
    if (piece.empty())
        return;
    if (piece.front() == '[' && piece.back() == ']' && piece.size() >= 2) {
        section = std::string(piece.substr(1, piece.size() - 2));
        return;
    }
    std::size_t eq = piece.find('=');
    if (eq == std::string_view::npos || section.empty())
        return;
    std::string_view key = piece.substr(0, eq);
    std::string_view value = piece.substr(eq + 1);
    bool digits = !value.empty();
    for (char c : value)
        digits = digits && c >= '0' && c <= '9';
    if (digits) {
        if (std::optional<std::int32_t> n = parseWholeInt(value)) {
            store.writeInt(section, key, *n);
            return;
        }
    }
    store.writeString(section, key, value);
}

void walk(UserStore& store, const std::string& path, ProfileFile& file) {
    for (const std::string& sub : store.subkeys(path))
        walk(store, path.empty() ? sub : path + "\\" + sub, file);
    if (path.empty())
        return;
    for (const std::string& name : store.valueNames(path)) {
        std::optional<StoredValue> v = store.value(path, name);
        if (!v)
            continue;
        if (v->type == StoredValue::Type::String)
            file.writeString(path, name, v->text);
        else if (v->type == StoredValue::Type::Integer)
            file.writeInt(path, name, v->integer);
    }
}

} // namespace

void copyProfileTextToUserStore(std::string_view text, UserStore& store) {
    std::string section;
    std::size_t pos = 0;
    while (pos < text.size()) {
        // One read: up to and including the next line feed, at most 999 bytes.
        std::size_t limit = std::min(text.size() - pos, kLineBuffer - 1);
        std::size_t lf = text.substr(pos, limit).find('\n');
        std::size_t n = lf == std::string_view::npos ? limit : lf + 1;
        handlePiece(text.substr(pos, n), section, store);
        pos += n;
    }
}

void copyUserStoreToProfile(UserStore& store, ProfileFile& file) { walk(store, std::string(), file); }

} // namespace kelo
