#include "kelo/shell/StoreCopy.h"

#include "kelo/base/ProfileFile.h"
#include "kelo/base/UserStore.h"

#include <string>

namespace kelo {
namespace {

constexpr std::size_t kLineBuffer = 1000;

void handlePiece(std::string_view piece, std::string& section, UserStore& store) {
    // A C string ends at the first NUL byte.
    piece = piece.substr(0, piece.find('\0'));
    piece = piece.substr(0, piece.find('\n'));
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
        // Decimal conversion; a number past 32 bits wraps, so the store holds
        // what reading the same value from the file gave.
        store.writeInt(section, key, parseLeadingInt(value).value_or(0));
        return;
    }
    if (std::optional<std::string> bytes = binaryFromText(value)) {
        store.writeBinary(section, key, *bytes);
        return;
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
        else if (v->type == StoredValue::Type::Binary)
            file.writeString(path, name, binaryToText(v->text));
    }
}

} // namespace

void copyProfileTextToUserStore(std::string_view raw, UserStore& store) {
    // The file is read as text: a CR LF pair arrives as one line feed.
    std::string translated;
    translated.reserve(raw.size());
    for (std::size_t i = 0; i < raw.size(); ++i)
        if (!(raw[i] == '\r' && i + 1 < raw.size() && raw[i + 1] == '\n'))
            translated += raw[i];
    std::string_view text = translated;
    // A byte-order mark left by a text editor is not part of the first line.
    if (text.substr(0, 3) == "\xEF\xBB\xBF")
        text.remove_prefix(3);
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
