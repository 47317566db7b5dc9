#pragma once
// Other programs as peers of the raster formats: ImageMagick's convert,
// Pillow (python3-pil) and pngcheck. Each is used when installed; tests skip
// what is missing.
#include "FileTestSupport.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <sstream>
#include <string>

namespace kelo::testing {

inline bool runQuietly(const std::string& command) {
    return std::system((command + " >/dev/null 2>&1").c_str()) == 0;
}

inline bool haveConvert() { return runQuietly("command -v convert"); }
inline bool havePngcheck() { return runQuietly("command -v pngcheck"); }

// The Python that has Pillow: the system one first (python3-pil installs
// there), then whatever python3 the path gives. Empty when there is none.
inline const std::string& pillowPython() {
    static const std::string python = [] {
        for (const char* candidate : {"/usr/bin/python3", "python3"})
            if (runQuietly(std::string(candidate) + " -c 'import PIL'")) return std::string(candidate);
        return std::string();
    }();
    return python;
}

inline std::string hex(const Bytes& b) {
    static const char* digits = "0123456789abcdef";
    std::string s;
    for (std::uint8_t v : b) {
        s += digits[v >> 4];
        s += digits[v & 15];
    }
    return s;
}

inline Bytes unhex(const std::string& s) {
    Bytes b;
    for (std::size_t i = 0; i + 1 < s.size(); i += 2) b.push_back(std::uint8_t(std::stoi(s.substr(i, 2), nullptr, 16)));
    return b;
}

// The standard output of a command (empty when it fails).
inline std::string capture(const std::string& command, bool* ok = nullptr) {
    std::string out;
    FILE* p = popen(command.c_str(), "r");
    if (!p) return out;
    std::array<char, 65536> buffer;
    std::size_t n;
    while ((n = std::fread(buffer.data(), 1, buffer.size(), p)) > 0) out.append(buffer.data(), n);
    const int status = pclose(p);
    if (ok) *ok = status == 0;
    return out;
}

// Runs a Python program (with Pillow) given as text; its arguments follow.
inline std::string runPillow(const TempDir& dir, const std::string& program, const std::string& arguments,
                             bool* ok = nullptr) {
    const std::string script = dir.file("peer.py");
    std::string text = program;
    writeFile(script, Bytes(text.begin(), text.end()));
    return capture(pillowPython() + " " + script + " " + arguments + " 2>/dev/null", ok);
}

// What Pillow sees in a picture file (in an icon, the image of the size
// `iconSize`, "WxH"): "key value" lines turned into a map: size, mode,
// palette (P pictures, hex RGB), indices (P pictures, hex) and rgba (hex).
inline std::map<std::string, std::string> pillowView(const TempDir& dir, const std::string& path,
                                                     const std::string& iconSize = "-") {
    static const char* program = R"(import sys
from PIL import Image
im = Image.open(sys.argv[1])
if sys.argv[2] != "-":
    wanted = tuple(int(v) for v in sys.argv[2].split("x"))
    for i, e in enumerate(im.ico.entry):
        dim = e["dim"] if isinstance(e, dict) else e.dim
        if dim == wanted:
            im = im.ico.frame(i)
            break
print("size", im.size[0], im.size[1])
print("mode", im.mode)
if im.mode == "P":
    print("palette", bytes(im.getpalette()).hex())
    print("indices", im.tobytes().hex())
print("rgba", im.convert("RGBA").tobytes().hex())
)";
    std::map<std::string, std::string> view;
    std::istringstream lines(runPillow(dir, program, path + " " + iconSize));
    std::string line;
    while (std::getline(lines, line)) {
        const auto space = line.find(' ');
        if (space != std::string::npos) view[line.substr(0, space)] = line.substr(space + 1);
    }
    return view;
}

// The pixels of a picture as ImageMagick decodes them: 4 bytes per pixel.
inline Bytes imageMagickRgba(const std::string& path, bool* ok = nullptr) {
    const std::string out = capture("convert '" + path + "' -depth 8 rgba:- 2>/dev/null", ok);
    return Bytes(out.begin(), out.end());
}

} // namespace kelo::testing
