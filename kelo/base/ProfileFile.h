#pragma once
// A Windows profile (ini) file: bracketed sections such as [Dialog\NewFile]
// followed by key=value lines with plain-text values. Used for "kelo.ini" and
// for the magnifier's own profile files.
//
// Reading follows the platform's profile functions: section and key names
// match without regard to ASCII case, blanks around names and values are
// ignored, a value enclosed in a matching pair of double or single quotes is
// read without them, lines starting with ";" are comments, only the first
// section of a name counts and in it the first occurrence of a key wins.
// CRLF and LF line ends, a last line without one and a leading UTF-8
// byte-order mark are all accepted. Writing keeps every other line (other
// sections, other keys, comments) in its place and order, replaces the first
// occurrence of a key in place, appends a new key at the end of its section
// and a new section at the end of the file.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kelo {

class ProfileFile {
public:
    ProfileFile() = default;

    // Parses text in the layout above; never fails (unrecognised lines are kept).
    static ProfileFile parse(std::string_view text);
    // Reads a file. A missing or unreadable file gives an empty profile and false.
    bool load(const std::string& path);
    // Writes the file safely: the text goes to a temporary file in the same
    // folder, which is flushed to disk and then renamed over the target, so the
    // target is always either the old or the new complete file.
    bool save(const std::string& path) const;
    // The whole file as text. Line ends are those of the parsed text ("\r\n"
    // for a profile made from nothing).
    std::string text() const;

    // The stored value as written (blanks around it removed), if the key exists.
    std::optional<std::string> rawValue(std::string_view section, std::string_view key) const;
    // The value with one pair of enclosing quotes removed, or `fallback`.
    std::string readString(std::string_view section, std::string_view key, std::string_view fallback) const;
    // The leading decimal number of the value (blanks, an optional sign, digits;
    // wraps modulo 2^32 like the platform). A missing key or an empty value
    // gives `fallback`; a value that does not start with a number gives 0.
    std::int32_t readInt(std::string_view section, std::string_view key, std::int32_t fallback) const;

    void writeString(std::string_view section, std::string_view key, std::string_view value);
    void writeInt(std::string_view section, std::string_view key, std::int32_t value);
    // Removes every occurrence of the key; returns whether one existed.
    bool removeKey(std::string_view section, std::string_view key);
    // Removes every section of that name with all its lines.
    bool removeSection(std::string_view section);

    // Section names in file order (each name once) and the keys of a section
    // in file order (each key once).
    std::vector<std::string> sections() const;
    std::vector<std::string> keys(std::string_view section) const;

    bool empty() const;

private:
    struct Line {
        std::string text;  // the line as stored, without its line end
        std::string key;   // key of a key=value line, trimmed; empty otherwise
        std::string value; // value of a key=value line, trimmed
        bool isEntry = false;
    };
    struct Section {
        std::string name;     // trimmed; empty for the lines before the first section
        std::string header;   // the "[name]" line as stored
        bool hasHeader = false;
        std::vector<Line> lines;
    };

    Section* findSection(std::string_view name);
    const Section* findSection(std::string_view name) const;
    const Line* findEntry(std::string_view section, std::string_view key) const;

    std::vector<Section> sections_;
    std::string eol_ = "\r\n";
    bool bom_ = false;  // the text started with a UTF-8 byte-order mark
};

// Leading-number parse used by readInt: nullopt when `text` has no digits
// after optional blanks and sign.
std::optional<std::int32_t> parseLeadingInt(std::string_view text);

// ASCII case-insensitive equality (profile and store names).
bool equalsNoCase(std::string_view a, std::string_view b);

} // namespace kelo
