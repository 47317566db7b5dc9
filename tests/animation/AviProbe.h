#pragma once
// AVI files as Debian's ffprobe sees them, for the tests of the AVI export.
#include <cstdio>
#include <sstream>
#include <string>

namespace kelo::test {

// The standard output of a shell command.
inline std::string run(const std::string& command) {
    std::string out;
    if (std::FILE* p = ::popen(command.c_str(), "r")) {
        char buffer[4096];
        std::size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, p)) > 0) out.append(buffer, n);
        ::pclose(p);
    }
    return out;
}

// The stream's entries asked for ("stream=width,height"), one "key=value"
// line each, in ffprobe's order.
inline std::string probe(const std::string& path, const std::string& entries) {
    return run("ffprobe -v error -select_streams v:0 -show_entries " + entries + " -of default=nw=1 '" + path + "'");
}

// The non-empty samples: "position flags" per line (a palette in a
// sample's side data adds fields, and lines, of its own to ffprobe's).
inline std::string packets(const std::string& path) {
    std::istringstream in(
        run("ffprobe -v error -select_streams v:0 -show_entries packet=pts,flags -of csv=p=0 '" + path + "'"));
    std::string out, line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string pts, flags;
        if (std::getline(fields, pts, ',') && std::getline(fields, flags, ',') && !pts.empty())
            out += pts + " " + flags + "\n";
    }
    return out;
}

} // namespace kelo::test
