#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "zopt/Arena.h"

namespace zopt {

// The tool's configuration: a list of loaded files, each a list of sections,
// each a list of key/value pairs in the order first met. Section and key names
// compare without regard to case. Every string and record lives in the arena.
//
// Line syntax (lines are read in pieces of at most 255 characters):
//  - leading blanks are skipped; an empty line or one starting with '#' is a comment;
//  - "[name]" starts a section (a section named again continues the earlier one);
//    a '[' line without ']' makes the whole file fail;
//  - any other line is "key = value": the key runs to the first blank or '=', a '='
//    must follow after optional blanks (else the line is ignored); the value is empty
//    when the line ends or '#' follows, the text up to the next '"' when it starts
//    with '"', otherwise the text up to '#' or the line end without trailing blanks;
//  - a key already present in its section keeps its first value;
//  - a key line before any section makes the whole file fail.
class ConfigStore {
public:
    enum class LoadResult { Loaded, CantOpen, Malformed, OutOfMemory };

    explicit ConfigStore(Arena& arena) : arena_(arena) {}

    LoadResult loadFile(const std::string& path);
    // Parses text as if it were the contents of a file called name.
    LoadResult loadText(std::string_view text, std::string_view name = "");

    // The value of key in section, nullptr when absent. Files are searched in load order.
    const char* find(std::string_view section, std::string_view key) const;
    // All pairs of a section in the order first met.
    std::vector<std::pair<const char*, const char*>> pairs(std::string_view section) const;

private:
    class Loader;

    struct FileRec {
        std::uint32_t next, path, firstSection, lastSection;
    };
    struct SectionRec {
        std::uint32_t next, name, firstPair, lastPair;
    };
    struct PairRec {
        std::uint32_t next, key, value;
    };
    static constexpr std::uint32_t kNone = 0xFFFFFFFFu;

    template <class T>
    T* rec(std::uint32_t offset) const;
    const char* str(std::uint32_t offset) const;

    Arena& arena_;
    std::uint32_t firstFile_ = kNone;
    std::uint32_t lastFile_ = kNone;
};

bool equalsIgnoreCase(std::string_view a, std::string_view b);

}  // namespace zopt
