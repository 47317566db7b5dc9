#pragma once
// What the text tool needs of a font engine: the size of one line of text and
// that line drawn, without anti-aliasing, into a byte plane. The editor's
// windows supply a Qt implementation (kelo/editing/gui/QtTextRenderer.h);
// tests supply a fixed-cell one.
#include <cstdint>
#include <string>
#include <vector>

namespace kelo {

// The text dialog's choices (section "Dialog\String").
struct TextStyle {
    std::vector<std::string> lines;  // UTF-8, one entry a line
    std::string face;                // font family name
    int height = 12;                 // character height in pixels
    int width = 0;                   // character width in pixels, 0 = the font's own
    bool bold = false;               // weight 700, else 400
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    int interval = 0;                // pixels added after each line
    int align = 0;                   // 0 left, 1 centre, 2 right
    int fill = 4;                    // 0 drawing colour, 1 background colour, 2 black, 3 white, 4 none
};

struct TextExtent {
    int width = 0;
    int height = 0;
};

class TextRenderer {
public:
    virtual ~TextRenderer() = default;
    // The size the line takes when drawn with the style's font.
    virtual TextExtent measure(const TextStyle& style, const std::string& line) = 0;
    // Draws the line with its top-left at (x, y) into `plane` (width × height
    // bytes, row-major): every pixel the glyphs cover becomes non-zero, no
    // other pixel changes; parts outside the plane are dropped.
    virtual void draw(const TextStyle& style, const std::string& line, int x, int y, std::uint8_t* plane, int width,
                      int height) = 0;
};

} // namespace kelo
