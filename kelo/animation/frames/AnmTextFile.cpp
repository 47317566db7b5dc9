// The text form of the animation file: writer and reader.
#include "kelo/animation/frames/AnmFile.h"

#include "kelo/animation/frames/FrameMessages.h"
#include "kelo/animation/frames/OpenImageWindows.h"
#include "kelo/base/AtomicFile.h"
#include "kelo/base/Reporter.h"
#include "kelo/base/TextCodec.h"
#include "kelo/document/KelodrawDoc.h"

#include <algorithm>
#include <cstdio>
#include <limits>
#include <string_view>

namespace kelo {
namespace {

// A text for one line of the file: CP932, line breaks inside it become blanks.
std::string lineText(std::string_view utf8) {
    std::string text = utf8ToCp932(utf8);
    std::replace_if(text.begin(), text.end(), [](char c) { return c == '\n' || c == '\r'; }, ' ');
    return text;
}

void appendNumber(std::string& out, const char* prefix, long long value) {
    char text[64];
    std::snprintf(text, sizeof text, "%s%lld\n", prefix, value);
    out += text;
}

void appendFrame(std::string& out, const AnmFrame& f, int number, const OpenImageWindows& windows) {
    std::string fileName = f.fileName, title = f.windowTitle;
    if (const CKelodrawDoc* doc = f.window != kNoWindow ? windows.document(f.window) : nullptr) {
        fileName = doc->path;
        title = windows.title(f.window);
    }
    appendNumber(out, "\tFRAME_NUMBER=", number);
    out += "\t\tFILENAME=" + lineText(fileName) + "\n";
    out += "\t\tWIN_TITLE=" + lineText(title) + "\n";
    appendNumber(out, "\t\tSRC_X=", f.srcX);
    appendNumber(out, "\t\tSRC_Y=", f.srcY);
    appendNumber(out, "\t\tLAYER_NUM=", f.layer);
    appendNumber(out, "\t\tWIDTH=", f.width);
    appendNumber(out, "\t\tHEIGHT=", f.height);
    appendNumber(out, "\t\tDEST_X=", f.destX);
    appendNumber(out, "\t\tDEST_Y=", f.destY);
    appendNumber(out, "\t\tDELAY=", f.delay);
    appendNumber(out, "\t\tLAYER_ADD=", f.layerMode);
    appendNumber(out, "\t\tCKEY_ENABLE=", f.colourKeyEnabled ? 1 : 0);
    appendNumber(out, "\t\tCKEY_NUM=", f.colourKey);
    out += "\n";
}

// ---- reading ----

// The next line without its line end, at most kAnimationLineLimit bytes
// (the rest of a longer line is skipped). False at the end of the stream.
bool nextLine(std::istream& in, std::string& line) {
    char buffer[kAnimationLineLimit + 2];  // the content, a CR and the terminating zero
    in.getline(buffer, sizeof buffer);
    const std::streamsize extracted = in.gcount();
    if (extracted == 0 && !in) return false;
    std::string_view text(buffer);
    if (in.fail() && !in.eof()) {  // longer than the buffer: skip to the line end
        in.clear();
        in.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
    } else if (in.eof()) {
        in.clear(std::ios::eofbit);
    }
    if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
    line = cutCp932(text, kAnimationLineLimit);
    return true;
}

bool startsWith(std::string_view line, std::string_view prefix, std::string_view& value) {
    if (line.substr(0, prefix.size()) != prefix) return false;
    value = line.substr(prefix.size());
    return true;
}

// "%d": leading blanks, an optional sign, decimal digits; held inside the
// 32-bit range. False (target untouched) without digits.
bool readDecimal(std::string_view text, std::int32_t& target) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r'))) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    if (i >= text.size() || text[i] < '0' || text[i] > '9') return false;
    std::int64_t value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        value = std::min<std::int64_t>(value * 10 + (text[i] - '0'), std::int64_t(1) << 32);
    if (negative) value = -value;
    target = std::int32_t(std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                                   std::numeric_limits<std::int32_t>::max()));
    return true;
}

// A frame field line ("\t\tSRC_X=…"); false when the line is none.
bool readField(std::string_view line, AnmFrame& f) {
    std::string_view v;
    std::int32_t n = 0;
    if (startsWith(line, "\t\tFILENAME=", v)) {
        f.fileName = cp932ToUtf8(v);
    } else if (startsWith(line, "\t\tWIN_TITLE=", v)) {
        f.windowTitle = cp932ToUtf8(v);
    } else if (startsWith(line, "\t\tSRC_X=", v)) {
        readDecimal(v, f.srcX);
    } else if (startsWith(line, "\t\tSRC_Y=", v)) {
        readDecimal(v, f.srcY);
    } else if (startsWith(line, "\t\tLAYER_NUM=", v)) {
        n = f.layer;
        if (readDecimal(v, n)) f.layer = std::uint16_t(n);
    } else if (startsWith(line, "\t\tWIDTH=", v)) {
        readDecimal(v, f.width);
    } else if (startsWith(line, "\t\tHEIGHT=", v)) {
        readDecimal(v, f.height);
    } else if (startsWith(line, "\t\tDEST_X=", v)) {
        readDecimal(v, f.destX);
    } else if (startsWith(line, "\t\tDEST_Y=", v)) {
        readDecimal(v, f.destY);
    } else if (startsWith(line, "\t\tDELAY=", v)) {
        readDecimal(v, f.delay);
    } else if (startsWith(line, "\t\tLAYER_ADD=", v)) {
        n = f.layerMode;
        if (readDecimal(v, n)) f.layerMode = n != 0 ? kFrameLayerVisible : kFrameLayerSingle;
    } else if (startsWith(line, "\t\tCKEY_ENABLE=", v)) {
        n = f.colourKeyEnabled;
        if (readDecimal(v, n)) f.colourKeyEnabled = n != 0;
    } else if (startsWith(line, "\t\tCKEY_NUM=", v)) {
        n = f.colourKey;
        if (readDecimal(v, n)) f.colourKey = std::uint8_t(n);
    } else {
        return false;
    }
    return true;
}

} // namespace

std::string animationFileText(const AnmPatternSet& set, const OpenImageWindows& windows) {
    std::string out = utf8ToCp932(";KELO用アニメーションデータ\n");
    out += "ANIME_VERSION=1\n\n";
    for (const AnmPattern& pattern : set.patterns) {
        out += "\n;--------------------------\nPATTERN_NAME=" + lineText(pattern.name) + "\n\n";
        for (int i = 0; i < pattern.frameCount(); ++i) appendFrame(out, pattern.frames[std::size_t(i)], i + 1, windows);
    }
    return out;
}

bool writeAnimationFile(const std::string& path, const AnmPatternSet& set, const OpenImageWindows& windows,
                        Reporter& reporter) {
    if (writeFileAtomically(path, animationFileText(set, windows))) return true;
    reporter.message(anm::kCreateFailed, path, MessageIcon::Error);
    return false;
}

bool readAnimationText(std::istream& in, std::vector<AnmPattern>& patterns) {
    patterns.clear();
    bool version = false;
    bool inPattern = false;  // the last "PATTERN_NAME=" started a kept pattern
    bool inFrame = false;    // the last "\tFRAME_NUMBER=" started a kept frame
    std::string line;
    while (nextLine(in, line)) {
        if (line.empty() || line.front() == ';') continue;
        std::string_view v;
        if (!version) {
            version = startsWith(line, "ANIME_VERSION=", v);
            continue;
        }
        if (startsWith(line, "PATTERN_NAME=", v)) {
            inFrame = false;
            inPattern = patterns.size() < std::size_t(kMaxPatterns);
            if (inPattern) {
                patterns.emplace_back();
                patterns.back().name = cp932ToUtf8(v);
            }
        } else if (startsWith(line, "\tFRAME_NUMBER=", v)) {
            inFrame = inPattern && !patterns.back().full();
            if (inFrame) patterns.back().frames.emplace_back();
        } else if (inFrame) {
            readField(line, patterns.back().frames.back());
        }
    }
    if (!version) patterns.clear();
    return version;
}

} // namespace kelo
