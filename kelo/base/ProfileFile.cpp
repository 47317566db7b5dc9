#include "kelo/base/ProfileFile.h"

#include "kelo/base/AtomicFile.h"

#include "kelo/base/FileText.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kelo {
namespace {

// The platform's profile functions also treat Ctrl+Z (0x1A) as a blank.
bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f' || c == '\x1a';
}

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

std::string_view trim(std::string_view s) {
    while (!s.empty() && isBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && isBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

char lower(char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; }

} // namespace

bool equalsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (lower(a[i]) != lower(b[i]))
            return false;
    return true;
}

std::optional<std::int32_t> parseLeadingInt(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && isBlank(text[i]))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
        negative = text[i] == '-';
        ++i;
    }
    std::uint32_t value = 0;
    bool any = false;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
        value = value * 10u + std::uint32_t(text[i] - '0');
        any = true;
        ++i;
    }
    if (!any)
        return std::nullopt;
    if (negative)
        value = 0u - value;
    return static_cast<std::int32_t>(value);
}

ProfileFile ProfileFile::parse(std::string_view text) {
    ProfileFile file;
    // A file saved as UTF-8 by an editor may start with a byte-order mark; it
    // is not part of the first line (and is written back as found).
    if (text.substr(0, kUtf8Bom.size()) == kUtf8Bom) {
        file.bom_ = true;
        text.remove_prefix(kUtf8Bom.size());
    }
    file.eol_ = text.find("\r\n") != std::string_view::npos || text.empty() ? "\r\n" : "\n";
    file.sections_.push_back(Section{});  // lines before the first section
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = text.find('\n', pos);
        std::string_view raw = text.substr(pos, end == std::string_view::npos ? text.size() - pos : end - pos);
        pos = end == std::string_view::npos ? text.size() : end + 1;
        if (!raw.empty() && raw.back() == '\r')
            raw.remove_suffix(1);
        std::string_view body = trim(raw);
        if (!body.empty() && body.front() == '[') {
            std::size_t close = body.find(']');
            if (close != std::string_view::npos) {
                Section section;
                section.name = std::string(trim(body.substr(1, close - 1)));
                section.header = std::string(raw);
                section.hasHeader = true;
                file.sections_.push_back(std::move(section));
                continue;
            }
        }
        Line line;
        line.text = std::string(raw);
        std::size_t eq = body.find('=');
        if (!body.empty() && body.front() != ';' && eq != std::string_view::npos) {
            line.key = std::string(trim(body.substr(0, eq)));
            line.value = std::string(trim(body.substr(eq + 1)));
            line.isEntry = !line.key.empty();
        }
        file.sections_.back().lines.push_back(std::move(line));
    }
    return file;
}

bool ProfileFile::load(const std::string& path) {
    std::string text;
    const FileRead read = readFileText(path, text);
    if (read == FileRead::NotOpened) {
        *this = ProfileFile{};
        return false;
    }
    *this = parse(text);
    return read == FileRead::Complete;
}

std::string ProfileFile::text() const {
    std::string out(bom_ ? kUtf8Bom : std::string_view());
    for (const Section& section : sections_) {
        if (section.hasHeader)
            out += section.header + eol_;
        for (const Line& line : section.lines)
            out += line.text + eol_;
    }
    return out;
}

bool ProfileFile::save(const std::string& path) const { return writeFileAtomically(path, text()); }

ProfileFile::Section* ProfileFile::findSection(std::string_view name) {
    for (Section& s : sections_)
        if (s.hasHeader && equalsNoCase(s.name, name))
            return &s;
    return nullptr;
}

const ProfileFile::Section* ProfileFile::findSection(std::string_view name) const {
    return const_cast<ProfileFile*>(this)->findSection(name);
}

const ProfileFile::Line* ProfileFile::findEntry(std::string_view section, std::string_view key) const {
    // Like the platform, only the first section of that name is looked at.
    const Section* s = findSection(trim(section));
    if (!s)
        return nullptr;
    key = trim(key);
    for (const Line& line : s->lines)
        if (line.isEntry && equalsNoCase(line.key, key))
            return &line;
    return nullptr;
}

std::optional<std::string> ProfileFile::rawValue(std::string_view section, std::string_view key) const {
    const Line* line = findEntry(section, key);
    if (!line)
        return std::nullopt;
    return line->value;
}

std::string ProfileFile::readString(std::string_view section, std::string_view key, std::string_view fallback) const {
    const Line* line = findEntry(section, key);
    if (!line)
        return std::string(fallback);
    std::string_view v = line->value;
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        v = v.substr(1, v.size() - 2);
    return std::string(v);
}

std::int32_t ProfileFile::readInt(std::string_view section, std::string_view key, std::int32_t fallback) const {
    if (!findEntry(section, key))
        return fallback;
    const std::string text = readString(section, key, "");
    if (text.empty())
        return fallback;
    // A value that does not start with a number reads as 0, as on the platform.
    return parseLeadingInt(text).value_or(0);
}

void ProfileFile::writeString(std::string_view section, std::string_view key, std::string_view value) {
    // A line break would end the entry early and corrupt the next line; the
    // value is cut there, which is what reading it back would give anyway.
    value = value.substr(0, value.find_first_of("\r\n"));
    section = trim(section);
    key = trim(key);
    Line fresh;
    fresh.key = std::string(key);
    fresh.value = std::string(trim(value));
    fresh.text = fresh.key + "=" + std::string(value);
    fresh.isEntry = true;
    // Like the platform, only the first section of that name is used: the key
    // is replaced there or appended to it.
    Section* target = findSection(section);
    if (target) {
        for (Line& line : target->lines) {
            if (line.isEntry && equalsNoCase(line.key, key)) {
                fresh.key = line.key;  // keep the spelling already in the file
                fresh.text = fresh.key + "=" + std::string(value);
                line = std::move(fresh);
                return;
            }
        }
    } else {
        Section s;
        s.name = std::string(section);
        s.header.append(1, '[').append(section).append(1, ']');
        s.hasHeader = true;
        sections_.push_back(std::move(s));
        target = &sections_.back();
    }
    // After the section's last entry, so blank lines and comments that
    // separate it from the next section stay where they are.
    auto at = target->lines.end();
    bool hasEntry = false;
    for (auto it = target->lines.begin(); it != target->lines.end(); ++it)
        if (it->isEntry) {
            at = it + 1;
            hasEntry = true;
        }
    if (!hasEntry) {
        // No entry yet: before trailing blank lines.
        at = target->lines.end();
        while (at != target->lines.begin() && trim((at - 1)->text).empty())
            --at;
    }
    target->lines.insert(at, std::move(fresh));
}

void ProfileFile::writeInt(std::string_view section, std::string_view key, std::int32_t value) {
    writeString(section, key, std::to_string(value));
}

bool ProfileFile::removeKey(std::string_view section, std::string_view key) {
    bool removed = false;
    for (Section& s : sections_) {
        if (!s.hasHeader || !equalsNoCase(s.name, section))
            continue;
        for (auto it = s.lines.begin(); it != s.lines.end();) {
            if (it->isEntry && equalsNoCase(it->key, key)) {
                it = s.lines.erase(it);
                removed = true;
            } else {
                ++it;
            }
        }
    }
    return removed;
}

bool ProfileFile::removeSection(std::string_view section) {
    bool removed = false;
    for (auto it = sections_.begin(); it != sections_.end();) {
        if (it->hasHeader && equalsNoCase(it->name, section)) {
            it = sections_.erase(it);
            removed = true;
        } else {
            ++it;
        }
    }
    return removed;
}

namespace {
// Adds name unless names holds it already in any case.
void addOnce(std::vector<std::string>& names, const std::string& name) {
    bool seen = false;
    for (const std::string& n : names)
        seen = seen || equalsNoCase(n, name);
    if (!seen)
        names.push_back(name);
}
} // namespace

std::vector<std::string> ProfileFile::sections() const {
    std::vector<std::string> names;
    for (const Section& s : sections_) {
        if (!s.hasHeader)
            continue;
        addOnce(names, s.name);
    }
    return names;
}

std::vector<std::string> ProfileFile::keys(std::string_view section) const {
    std::vector<std::string> names;
    for (const Section& s : sections_) {
        if (!s.hasHeader || !equalsNoCase(s.name, section))
            continue;
        for (const Line& line : s.lines) {
            if (!line.isEntry)
                continue;
            addOnce(names, line.key);
        }
    }
    return names;
}

bool ProfileFile::empty() const {
    for (const Section& s : sections_)
        if (s.hasHeader || !s.lines.empty())
            return false;
    return true;
}

} // namespace kelo
