#pragma once
// The palette as text: the two plain-text exports, the HTML page and the
// text import.
//
// The exports are written with "\n" line ends; their Japanese lines are in
// CP932, like every text file of the editor.
//   R, G, B:  a line naming the program, "R,G,B 順に0番の色から出力します", an
//             empty line, then "%-3d, %-3d, %-3d,\n" (red, green, blue) for
//             entries 0 … 255.
//   RGBQUAD:  the same first line, "RGBQUAD形式で保存します。",
//             "プログラムでそのまま使用出来るかもしれません。", an empty line,
//             "RGBQUAD arqPalette[256] = {\n", "\t%-3d, %-3d, %-3d, 0  ,\n"
//             (blue, green, red) per entry, "};\n".
//   HTML:     a table of the 256 entries, one row each (paletteHtml()).
//
// Import: the text is taken as one run of pieces. Line ends become ",", tabs
// and spaces go, every ",," becomes "," once in a single pass from the left
// (so longer runs of commas are only shortened) and a "," is appended; the
// pieces between the commas are read as decimal integers with an optional
// sign (0 when a piece does not start with a number; what follows the number
// is ignored), each kept modulo 256. Pieces 0, 1, 2 are red, green and blue
// of entry 0, pieces 3, 4, 5 of entry 1, and so on; entries that get no
// piece are black. Headers are not skipped: every piece counts.
#include "kelo/document/palette/Palette.h"

#include <string>
#include <string_view>

namespace kelo {

class Reporter;

inline constexpr const char* kPaletteTextFilter = "テキスト形式 (*.txt)|*.txt|All Files (*.*)|*.*||";
inline constexpr const char* kPaletteHtmlFilter = "HTML形式 (*.htm)|*.htm|All Files (*.*)|*.*||";

// The file contents (CP932 bytes).
std::string paletteRgbText(const Palette& palette);
std::string paletteRgbQuadText(const Palette& palette);
std::string paletteHtml(const Palette& palette);

// Writes one of the texts; false after "ファイルを作成出来ませんでした。" (an
// existing file then stays as it was).
bool savePaletteText(const std::string& path, const std::string& contents, Reporter& reporter);

// The palette the import makes of a text (line ends "\n" or "\r\n").
class PaletteTextReader {
public:
    // Feeds the next bytes of the text; false once every entry has its pieces
    // (the rest of the text cannot change the result).
    bool feed(std::string_view bytes);
    // The palette of everything fed (the end of the text is the end of the last piece).
    Palette finish();

private:
    void put(char c);
    void endPiece();
    Palette palette_{};
    int pieces_ = 0;
    bool pendingComma_ = false;  // a "," that may pair with the next one
    bool carriageReturn_ = false;
    // the piece being read
    enum Phase { Leading, Sign, Digits, Done } phase_ = Leading;
    bool negative_ = false;
    unsigned value_ = 0;
};

// Reads the file through PaletteTextReader. False after "ファイルを開けませんでした。".
bool readPaletteText(const std::string& path, Palette& out, Reporter& reporter);

} // namespace kelo
