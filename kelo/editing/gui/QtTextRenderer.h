#pragma once
// The text tool's font engine on Qt: the face named by its family (as the
// system's fontconfig offers it, Japanese faces included), drawn without
// anti-aliasing.
#include "kelo/editing/selection/TextRenderer.h"

class QFont;

namespace kelo {

class QtTextRenderer : public TextRenderer {
public:
    TextExtent measure(const TextSpec& spec, const std::string& line) override;
    void draw(const TextSpec& spec, const std::string& line, int x, int y, std::uint8_t* plane, int width,
              int height) override;
    // The font the spec asks for.
    static QFont font(const TextSpec& spec);
};

} // namespace kelo
