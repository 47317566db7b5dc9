#pragma once
// The text tool's font engine on Qt: the face named by its family (as the
// system's fontconfig offers it, Japanese faces included), drawn without
// anti-aliasing.
#include "kelo/editing/selection/TextRenderer.h"

class QFont;

namespace kelo {

class QtTextRenderer : public TextRenderer {
public:
    TextExtent measure(const TextStyle& style, const std::string& line) override;
    void draw(const TextStyle& style, const std::string& line, int x, int y, std::uint8_t* plane, int width,
              int height) override;
    // The font the style asks for.
    static QFont font(const TextStyle& style);
};

} // namespace kelo
