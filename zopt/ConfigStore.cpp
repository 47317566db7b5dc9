#include "zopt/ConfigStore.h"

#include <cstdio>
#include <cstring>
#include <new>
#include <unordered_map>
#include <unordered_set>

#include "kelo/base/InputFile.h"

namespace zopt {

namespace {

constexpr int kLinePiece = 256;  // one read takes at most 255 characters

bool isBlank(char c) { return c == ' ' || c == '\t'; }

char lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// The form under which names are looked up without regard to case.
std::string folded(std::string_view name)
{
    std::string out(name);
    for (char& c : out)
        c = lower(c);
    return out;
}

void stripLineEnd(std::string& line)
{
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
        line.pop_back();
}

}  // namespace

bool equalsIgnoreCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (lower(a[i]) != lower(b[i]))
            return false;
    return true;
}

template <class T>
T* ConfigStore::rec(std::uint32_t offset) const
{
    return std::launder(reinterpret_cast<T*>(const_cast<Arena&>(arena_).at(offset)));
}

const char* ConfigStore::str(std::uint32_t offset) const
{
    return static_cast<const char*>(arena_.at(offset));
}

// Builds one file record line by line; the record joins the store only when
// the whole file parsed. Sections and keys met so far are also kept in hash
// tables beside the arena's lists, so each line costs the same however many
// came before it.
class ConfigStore::Loader {
public:
    explicit Loader(ConfigStore& store) : store_(store) {}

    bool begin(std::string_view path)
    {
        void* p = store_.arena_.allocate(sizeof(FileRec));
        const std::uint32_t pathOffset = copyString(path);
        if (!p || pathOffset == kNone)
            return false;
        file_ = new (p) FileRec{kNone, pathOffset, kNone, kNone};
        return true;
    }

    LoadResult line(std::string_view text)
    {
        std::size_t i = 0;
        while (i < text.size() && isBlank(text[i]))
            ++i;
        if (i == text.size() || text[i] == '#')
            return LoadResult::Loaded;

        if (text[i] == '[') {
            const std::size_t close = text.find(']', i + 1);
            if (close == std::string_view::npos)
                return LoadResult::Malformed;
            return openSection(text.substr(i + 1, close - i - 1));
        }

        const std::size_t keyBegin = i;
        while (i < text.size() && !isBlank(text[i]) && text[i] != '=')
            ++i;
        const std::string_view key = text.substr(keyBegin, i - keyBegin);
        while (i < text.size() && isBlank(text[i]))
            ++i;
        if (i == text.size() || text[i] != '=')
            return LoadResult::Loaded;  // not a key line: ignored
        ++i;
        while (i < text.size() && isBlank(text[i]))
            ++i;

        std::string_view value;
        if (i < text.size() && text[i] == '"') {
            const std::size_t close = text.find('"', i + 1);
            const std::size_t end = close == std::string_view::npos ? text.size() : close;
            value = text.substr(i + 1, end - i - 1);
        } else if (i < text.size() && text[i] != '#') {
            std::size_t end = text.find('#', i);
            if (end == std::string_view::npos)
                end = text.size();
            while (end > i && isBlank(text[end - 1]))
                --end;
            value = text.substr(i, end - i);
        }

        if (!section_)
            return LoadResult::Malformed;
        return addPair(key, value);
    }

    void commit()
    {
        const std::uint32_t offset = store_.arena_.offsetOf(file_);
        if (store_.lastFile_ == kNone)
            store_.firstFile_ = offset;
        else
            store_.rec<FileRec>(store_.lastFile_)->next = offset;
        store_.lastFile_ = offset;
    }

private:
    std::uint32_t copyString(std::string_view s)
    {
        void* p = store_.arena_.allocate(s.size() + 1);
        if (!p)
            return kNone;
        if (!s.empty())
            std::memcpy(p, s.data(), s.size());
        static_cast<char*>(p)[s.size()] = '\0';
        return store_.arena_.offsetOf(p);
    }

    LoadResult openSection(std::string_view name)
    {
        std::string key = folded(name);
        if (const auto known = sections_.find(key); known != sections_.end()) {
            section_ = store_.rec<SectionRec>(known->second);
            sectionKeys_ = &keys_[known->second];
            return LoadResult::Loaded;
        }
        void* p = store_.arena_.allocate(sizeof(SectionRec));
        const std::uint32_t nameOffset = p ? copyString(name) : kNone;
        if (nameOffset == kNone)
            return LoadResult::OutOfMemory;
        section_ = new (p) SectionRec{kNone, nameOffset, kNone, kNone};
        const std::uint32_t offset = store_.arena_.offsetOf(p);
        sections_.emplace(std::move(key), offset);
        sectionKeys_ = &keys_[offset];
        if (file_->lastSection == kNone)
            file_->firstSection = offset;
        else
            store_.rec<SectionRec>(file_->lastSection)->next = offset;
        file_->lastSection = offset;
        return LoadResult::Loaded;
    }

    LoadResult addPair(std::string_view key, std::string_view value)
    {
        std::string name = folded(key);
        if (sectionKeys_->count(name))
            return LoadResult::Loaded;  // the first value stays
        void* p = store_.arena_.allocate(sizeof(PairRec));
        const std::uint32_t keyOffset = p ? copyString(key) : kNone;
        const std::uint32_t valueOffset = keyOffset != kNone ? copyString(value) : kNone;
        if (valueOffset == kNone)
            return LoadResult::OutOfMemory;
        new (p) PairRec{kNone, keyOffset, valueOffset};
        sectionKeys_->insert(std::move(name));
        const std::uint32_t offset = store_.arena_.offsetOf(p);
        if (section_->lastPair == kNone)
            section_->firstPair = offset;
        else
            store_.rec<PairRec>(section_->lastPair)->next = offset;
        section_->lastPair = offset;
        return LoadResult::Loaded;
    }

    ConfigStore& store_;
    FileRec* file_ = nullptr;
    SectionRec* section_ = nullptr;
    std::unordered_map<std::string, std::uint32_t> sections_;                 // folded name -> record
    std::unordered_map<std::uint32_t, std::unordered_set<std::string>> keys_;  // record -> folded keys
    std::unordered_set<std::string>* sectionKeys_ = nullptr;                  // those of section_
};

ConfigStore::LoadResult ConfigStore::loadFile(const std::string& path)
{
    // Only a regular file holds a configuration: a folder, a device such as
    // /dev/zero or a pipe is refused at once.
    kelo::InputFile file(path);
    if (!file.isOpen())
        return LoadResult::CantOpen;
    std::FILE* f = file.stream();
    Loader loader(*this);
    LoadResult result = loader.begin(path) ? LoadResult::Loaded : LoadResult::OutOfMemory;
    char buffer[kLinePiece];
    bool first = true;
    while (result == LoadResult::Loaded && std::fgets(buffer, kLinePiece, f)) {
        std::string piece(buffer);
        if (first && piece.compare(0, 3, "\xEF\xBB\xBF") == 0)
            piece.erase(0, 3);  // a UTF-8 byte order mark is not part of the text
        first = false;
        stripLineEnd(piece);
        result = loader.line(piece);
    }
    if (result == LoadResult::Loaded)
        loader.commit();
    return result;
}

ConfigStore::LoadResult ConfigStore::loadText(std::string_view text, std::string_view name)
{
    Loader loader(*this);
    if (!loader.begin(name))
        return LoadResult::OutOfMemory;
    if (text.substr(0, 3) == "\xEF\xBB\xBF")
        text.remove_prefix(3);
    std::size_t pos = 0;
    while (pos < text.size()) {
        // The same pieces a 256-byte line read would give.
        std::size_t len = 0;
        while (len < kLinePiece - 1 && pos + len < text.size()) {
            ++len;
            if (text[pos + len - 1] == '\n')
                break;
        }
        std::string piece(text.substr(pos, len));
        pos += len;
        stripLineEnd(piece);
        const LoadResult result = loader.line(piece);
        if (result != LoadResult::Loaded)
            return result;
    }
    loader.commit();
    return LoadResult::Loaded;
}

const char* ConfigStore::find(std::string_view section, std::string_view key) const
{
    for (std::uint32_t f = firstFile_; f != kNone; f = rec<FileRec>(f)->next) {
        for (std::uint32_t s = rec<FileRec>(f)->firstSection; s != kNone; s = rec<SectionRec>(s)->next) {
            if (!equalsIgnoreCase(str(rec<SectionRec>(s)->name), section))
                continue;
            for (std::uint32_t k = rec<SectionRec>(s)->firstPair; k != kNone; k = rec<PairRec>(k)->next)
                if (equalsIgnoreCase(str(rec<PairRec>(k)->key), key))
                    return str(rec<PairRec>(k)->value);
        }
    }
    return nullptr;
}

std::vector<std::pair<const char*, const char*>> ConfigStore::pairs(std::string_view section) const
{
    std::vector<std::pair<const char*, const char*>> result;
    for (std::uint32_t f = firstFile_; f != kNone; f = rec<FileRec>(f)->next)
        for (std::uint32_t s = rec<FileRec>(f)->firstSection; s != kNone; s = rec<SectionRec>(s)->next)
            if (equalsIgnoreCase(str(rec<SectionRec>(s)->name), section))
                for (std::uint32_t k = rec<SectionRec>(s)->firstPair; k != kNone; k = rec<PairRec>(k)->next)
                    result.emplace_back(str(rec<PairRec>(k)->key), str(rec<PairRec>(k)->value));
    return result;
}

}  // namespace zopt
