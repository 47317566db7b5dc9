#include "kelo/editing/selection/ColourListFile.h"

#include "kelo/base/AtomicFile.h"
#include "kelo/base/Reporter.h"

#include <cstdio>
#include <cstring>
#include <memory>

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
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> f(std::fopen(path.c_str(), "rb"), &std::fclose);
    if (!f) {
        reporter.message("ファイルを開けませんでした。", path, MessageIcon::Warning);
        return false;
    }
    char head[10] = {};
    const std::size_t got = std::fread(head, 1, sizeof head, f.get());
    head[9] = 0;  // compared as text up to its end
    if (got < sizeof head || std::strcmp(head, "KELO SCM") != 0) return true;
    ColourMarks read{};
    if (std::fread(read.data(), 1, read.size(), f.get()) != read.size()) return true;  // cut short: nothing taken
    marks = read;
    return true;
}

} // namespace kelo
