#include "kelo/palette/PaletteText.h"

#include "kelo/base/AtomicFile.h"
#include "kelo/base/InputFile.h"
#include "kelo/base/Reporter.h"
#include "kelo/base/TextCodec.h"

#include <cstdio>
#include <vector>

namespace kelo {
namespace {

constexpr const char* kProgramLine = "KELO カラーパレット出力\n";
constexpr int kPieces = 256 * 3;

template <class... Args> std::string format(const char* pattern, Args... args) {
    const int n = std::snprintf(nullptr, 0, pattern, args...);
    std::string out(std::size_t(n), '\0');
    std::snprintf(out.data(), out.size() + 1, pattern, args...);
    return out;
}

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

} // namespace

std::string paletteRgbText(const Palette& palette) {
    std::string text = kProgramLine;
    text += "R,G,B 順に0番の色から出力します\n\n";
    for (const PaletteEntry& e : palette) text += format("%-3d, %-3d, %-3d,\n", int(e.red), int(e.green), int(e.blue));
    return utf8ToCp932(text);
}

std::string paletteRgbQuadText(const Palette& palette) {
    std::string text = kProgramLine;
    text += "RGBQUAD形式で保存します。\nプログラムでそのまま使用出来るかもしれません。\n\n";
    text += "RGBQUAD arqPalette[256] = {\n";
    for (const PaletteEntry& e : palette) text += format("\t%-3d, %-3d, %-3d, 0  ,\n", int(e.blue), int(e.green), int(e.red));
    text += "};\n";
    return utf8ToCp932(text);
}

std::string paletteHtml(const Palette& palette) {
    std::string text = "<html>\n<head>\n\t<title>KELO パレット出力</title>\n</head>\n<body>\n";
    text += "<table border=3>\n\n";
    text += "<tr>\n\t<th width=40>番号</th>\n\t<th width=150 colspan=3>赤ステータス</th>\n"
            "\t<th width=150 colspan=3>緑ステータス</th>\n\t<th width=150 colspan=3>青ステータス</th>\n"
            "\t<th width=150 colspan=2>表示色</th>\n</tr>\n\n";
    constexpr const char* kRow =
        "<tr>\n\t<td align=center>%d</td>\n"
        "\t<td bgcolor=#%02x0000 width=30>　</td><td align=center>%d</TD><TD align=center>%x</TD>\n"
        "\t<td bgcolor=#00%02x00 width=30>　</td><td align=center>%d</TD><TD align=center>%x</TD>\n"
        "\t<td bgcolor=#0000%02x width=30>　</td><td align=center>%d</TD><TD align=center>%x</TD>\n"
        "\t<td bgcolor=%02x%02x%02x width=65>　</td><td align=center>#%02x%02x%02x</TD>\n</tr>\n\n";
    for (int i = 0; i < 256; ++i) {
        const int r = palette[i].red, g = palette[i].green, b = palette[i].blue;
        text += format(kRow, i, r, r, r, g, g, g, b, b, b, r, g, b, r, g, b);
    }
    text += "</table>\n";
    return utf8ToCp932(text);
}

bool savePaletteText(const std::string& path, const std::string& contents, Reporter& reporter) {
    if (writeFileAtomically(path, contents)) return true;
    reporter.message("ファイルを作成出来ませんでした。", path, MessageIcon::Warning);
    return false;
}

// ---- import ----

bool PaletteTextReader::feed(std::string_view bytes) {
    for (char c : bytes) {
        if (pieces_ >= kPieces) return false;
        if (carriageReturn_) {
            carriageReturn_ = false;
            if (c == '\n') {
                put(',');
                continue;
            }
            put('\r');  // a carriage return of its own stays in the text
        }
        if (c == '\r') {
            carriageReturn_ = true;
        } else if (c == '\n') {
            put(',');
        } else if (c != ' ' && c != '\t') {
            put(c);
        }
    }
    return pieces_ < kPieces;
}

// After line ends and blanks: the single pass that shortens ",," to ",".
void PaletteTextReader::put(char c) {
    if (c == ',') {
        if (pendingComma_) {
            pendingComma_ = false;
            endPiece();
        } else {
            pendingComma_ = true;
        }
        return;
    }
    if (pendingComma_) {
        pendingComma_ = false;
        endPiece();
    }
    // A character of the current piece, read as a decimal integer.
    switch (phase_) {
    case Leading:
        if (isBlank(c)) break;
        if (c == '+' || c == '-') {
            phase_ = Sign;
            negative_ = c == '-';
            break;
        }
        [[fallthrough]];
    case Sign:
        phase_ = c >= '0' && c <= '9' ? Digits : Done;
        value_ = phase_ == Digits ? unsigned(c - '0') : 0;
        break;
    case Digits:
        if (c >= '0' && c <= '9')
            value_ = (value_ * 10 + unsigned(c - '0')) & 255u;  // kept modulo 256
        else
            phase_ = Done;
        break;
    case Done: break;
    }
}

void PaletteTextReader::endPiece() {
    if (pieces_ < kPieces) {
        const std::uint8_t v = std::uint8_t(negative_ ? (256u - value_) & 255u : value_);
        PaletteEntry& e = palette_[pieces_ / 3];
        (pieces_ % 3 == 0 ? e.red : pieces_ % 3 == 1 ? e.green : e.blue) = v;
        ++pieces_;
    }
    phase_ = Leading;
    negative_ = false;
    value_ = 0;
}

Palette PaletteTextReader::finish() {
    if (carriageReturn_) {
        carriageReturn_ = false;
        put('\r');
    }
    if (pendingComma_) {
        pendingComma_ = false;
        endPiece();
    }
    endPiece();  // the "," appended to the text
    return palette_;
}

bool readPaletteText(const std::string& path, Palette& out, Reporter& reporter) {
    InputFile file(path);
    std::FILE* f = file.stream();
    if (!f) {
        reporter.message("ファイルを開けませんでした。", path, MessageIcon::Warning);
        return false;
    }
    PaletteTextReader reader;
    std::vector<char> buffer(1 << 16);
    for (;;) {
        const std::size_t got = std::fread(buffer.data(), 1, buffer.size(), f);
        if (got == 0 || !reader.feed(std::string_view(buffer.data(), got))) break;
    }
    out = reader.finish();
    return true;
}

} // namespace kelo
