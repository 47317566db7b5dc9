#include "kelo/editing/selection/ColourListFile.h"

#include "kelo/base/AtomicFile.h"
#include "kelo/base/InputFile.h"
#include "kelo/base/Reporter.h"

#include <cstdio>
#include <cstring>

namespace kelo {
namespace {
constexpr char kMagic[10] = {'K', 'E', 'L', 'O', ' ', 'S', 'C', 'M', 0, 0};
} // namespace

bool saveColourList(const std::string& path, const ColourMarks& marks, Reporter& reporter) {
    std::string data(kMagic, sizeof kMagic);
    data.append(reinterpret_cast<const char*>(marks.data()), marks.size());
    if (writeFileAtomically(path, data)) return true;
    reporter.message("ファイルを作成出来ませんでした。", path, MessageIcon::Warning);
    return false;
}

bool loadColourList(const std::string& path, ColourMarks& marks, Reporter& reporter) {
    InputFile file(path);  // a device or a pipe is no colour list
    std::FILE* f = file.stream();
    if (!f) {
        reporter.message("ファイルを開けませんでした。", path, MessageIcon::Warning);
        return false;
    }
    char head[10] = {};
    const std::size_t got = std::fread(head, 1, sizeof head, f);
    head[9] = 0;  // compared as text up to its end
    if (got < sizeof head || std::strcmp(head, "KELO SCM") != 0) return true;
    ColourMarks read{};
    if (std::fread(read.data(), 1, read.size(), f) != read.size()) return true;  // cut short: nothing taken
    marks = read;
    return true;
}

} // namespace kelo
