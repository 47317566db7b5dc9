#pragma once
// The codec raises these inside itself; Read and Write turn them into one
// message at their top and return false.
#include <string>

namespace kelo::gif {

// A short read, an unknown block or a failed write.
struct FileError {};

// An error with its own text.
struct TextError {
    std::string text;
};

// A refusal whose text is shown as it stands (no "読み込みを中断します。" around it).
struct Refused {
    std::string text;
};

// Already reported (the allocation routine showed its message).
struct Abandoned {};

} // namespace kelo::gif
