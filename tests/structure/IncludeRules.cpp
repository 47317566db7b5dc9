#include "IncludeRules.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <regex>

namespace fs = std::filesystem;

namespace structure {
namespace {

// Where a file or an include lies: a program ("kelo", "vistrel", "zopt"),
// the editor's layer, and whether it is inside a gui/ folder.
struct Place {
    std::string program;
    std::string layer;  // only for kelo
    bool gui = false;
    bool video = false;  // in kelo/animation/video
};

const std::map<std::string, int>& ranks() {
    static const std::map<std::string, int> table{
        {"base", 0}, {"document", 1}, {"editing", 2}, {"palette", 3}, {"animation", 3}, {"shell", 4}};
    return table;
}

std::vector<std::string> parts(const std::string& path) {
    std::vector<std::string> out;
    std::size_t start = 0;
    while (start <= path.size()) {
        const std::size_t slash = path.find('/', start);
        const std::size_t end = slash == std::string::npos ? path.size() : slash;
        if (end > start) out.push_back(path.substr(start, end - start));
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return out;
}

// The AVI writer's folder: the only one that uses FFmpeg, a library that
// only the windowed editor links.
bool inVideoFolder(const std::string& path) { return path.rfind("kelo/animation/video/", 0) == 0; }

// A path relative to the root ("kelo/editing/gui/CanvasWidget.h").
bool placeOf(const std::string& path, Place& place) {
    const std::vector<std::string> p = parts(path);
    if (p.empty()) return false;
    if (p[0] != "kelo" && p[0] != "vistrel" && p[0] != "zopt") return false;
    place.program = p[0];
    place.gui = std::find(p.begin(), p.end(), "gui") != p.end();
    place.video = inVideoFolder(path);
    if (place.program == "kelo") place.layer = p.size() > 2 ? p[1] : "";
    return true;
}

bool isQtHeader(const std::string& name) {
    static const std::regex qt(R"(^(Qt[A-Za-z0-9]*(/.*)?|Q[A-Z][A-Za-z0-9]*)$)");
    return std::regex_match(name, qt);
}

bool isFfmpegHeader(const std::string& name) {
    static const std::regex ffmpeg(R"(^(libav[a-z]*|libsw[a-z]*|libpostproc)/.*)");
    return std::regex_match(name, ffmpeg);
}

// The rule that `from` breaks by including `to`; empty when it is allowed.
std::string brokenRule(const Place& from, const Place& to) {
    if (to.gui && !from.gui) return "a file outside gui/ folders includes a gui/ folder";
    if (to.video && !from.gui && !from.video) return "a file outside gui/ folders includes kelo/animation/video";
    if (from.program != "kelo") {
        if (to.program == from.program) return "";
        if (to.program == "kelo" && to.layer == "base") return "";
        return from.program + " may include kelo/base and its own folder only";
    }
    if (to.program != "kelo") return "the editor includes another program";
    const auto f = ranks().find(from.layer);
    const auto t = ranks().find(to.layer);
    if (f == ranks().end() || t == ranks().end()) return "a folder outside the layers (kelo/" + to.layer + ")";
    if (t->second > f->second) return "kelo/" + from.layer + " includes a layer above it (kelo/" + to.layer + ")";
    if (t->second == f->second && to.layer != from.layer)
        return "kelo/" + from.layer + " includes its sibling layer kelo/" + to.layer;
    return "";
}

} // namespace

std::vector<Violation> checkTree(const fs::path& root) {
    static const std::regex include(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
    std::vector<Violation> out;
    for (const char* program : {"kelo", "vistrel", "zopt"}) {
        const fs::path top = root / program;
        if (!fs::is_directory(top)) continue;
        std::vector<fs::path> files;
        for (const auto& entry : fs::recursive_directory_iterator(top)) {
            const std::string ext = entry.path().extension().string();
            if (entry.is_regular_file() && (ext == ".h" || ext == ".cpp")) files.push_back(entry.path());
        }
        std::sort(files.begin(), files.end());
        for (const fs::path& file : files) {
            const std::string relative = fs::relative(file, root).generic_string();
            Place from;
            if (!placeOf(relative, from)) continue;
            std::ifstream in(file);
            std::string text;
            int number = 0;
            while (std::getline(in, text)) {
                ++number;
                std::smatch m;
                if (!std::regex_search(text, m, include)) continue;
                const bool angle = m[1] == "<";
                const std::string name = m[2];
                std::string rule;
                if (angle) {
                    if (isQtHeader(name) && !from.gui) rule = "a Qt header outside gui/ folders";
                    if (isFfmpegHeader(name) && !from.video) rule = "an FFmpeg header outside kelo/animation/video";
                } else {
                    Place to;
                    // Quoted names are either rooted ("kelo/…") or beside the file.
                    const std::string target =
                        placeOf(name, to) ? name : (fs::path(relative).parent_path() / name).lexically_normal().generic_string();
                    if (placeOf(target, to)) rule = brokenRule(from, to);
                }
                if (!rule.empty()) out.push_back({relative, number, name, rule});
            }
        }
    }
    return out;
}

std::string describe(const Violation& v) {
    return v.file + ":" + std::to_string(v.line) + ": #include \"" + v.include + "\": " + v.rule;
}

} // namespace structure
