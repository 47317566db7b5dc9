#include "kelo/editing/effects/ColourTables.h"

#include <algorithm>

namespace kelo {
namespace {

template <class F>
IndexTable colourTable(const Palette& palette, NearestColour& nearest, F&& colour) {
    IndexTable t{};
    for (int i = 0; i < 256; ++i) {
        int r = 0, g = 0, b = 0;
        colour(palette[i], r, g, b);
        t[i] = nearest.find(r, g, b);
    }
    return t;
}

} // namespace

int brightnessOffset(int percent) { return int(double(percent) * 2.55); }

int grayLevel(const PaletteEntry& e) { return int(0.11 * e.blue + 0.59 * e.green + 0.3 * e.red); }

IndexTable invertTable(const Palette& palette, NearestColour& nearest) {
    return colourTable(palette, nearest, [](const PaletteEntry& e, int& r, int& g, int& b) {
        r = 255 - e.red;
        g = 255 - e.green;
        b = 255 - e.blue;
    });
}

IndexTable grayscaleTable(const Palette& palette, NearestColour& nearest) {
    return colourTable(palette, nearest, [](const PaletteEntry& e, int& r, int& g, int& b) { r = g = b = grayLevel(e); });
}

IndexTable lightenTable(const Palette& palette, NearestColour& nearest) {
    return colourTable(palette, nearest, [](const PaletteEntry& e, int& r, int& g, int& b) {
        const int y = grayLevel(e);
        r = clampChannel(e.red / 2 + y);
        g = clampChannel(e.green / 2 + y);
        b = clampChannel(e.blue / 2 + y);
    });
}

IndexTable brightnessTable(const Palette& palette, NearestColour& nearest, int percent) {
    const int off = brightnessOffset(percent);
    return colourTable(palette, nearest, [off](const PaletteEntry& e, int& r, int& g, int& b) {
        r = clampChannel(e.red + off);
        g = clampChannel(e.green + off);
        b = clampChannel(e.blue + off);
    });
}

IndexTable channelTable(const Palette& palette, NearestColour& nearest, const ChannelOperations& ops) {
    return colourTable(palette, nearest, [&ops](const PaletteEntry& e, int& r, int& g, int& b) {
        const PaletteEntry c = applyChannelOperations(e, ops);
        r = c.red;
        g = c.green;
        b = c.blue;
    });
}

IndexTable slideTable(int slide, bool loop) {
    IndexTable t{};
    for (int i = 0; i < 256; ++i) {
        const int v = i + slide;
        t[i] = loop ? std::uint8_t(((v % 256) + 256) % 256) : clampChannel(v);
    }
    return t;
}

IndexTable replaceTable(int before, int after) {
    IndexTable t{};
    for (int i = 0; i < 256; ++i) t[i] = std::uint8_t(i);
    t[std::uint8_t(before)] = std::uint8_t(after);
    return t;
}

IndexTable manyToOneTable(const std::array<std::uint8_t, 256>& marked, int after) {
    IndexTable t{};
    for (int i = 0; i < 256; ++i) t[i] = marked[i] ? std::uint8_t(after) : std::uint8_t(i);
    return t;
}

IndexTable swapTable(const Palette& palette, NearestColour& nearest, ChannelSwap swap) {
    return colourTable(palette, nearest, [swap](const PaletteEntry& e, int& r, int& g, int& b) {
        r = e.red;
        g = e.green;
        b = e.blue;
        switch (swap) {
        case ChannelSwap::RedGreen: std::swap(r, g); break;
        case ChannelSwap::BlueRed: std::swap(b, r); break;
        case ChannelSwap::GreenBlue: std::swap(g, b); break;
        }
    });
}

void buttonBevel(EffectPixels& px, int n, const IndexTable& top, const IndexTable& bottom, const IndexTable& left,
                 const IndexTable& right) {
    const int w = px.width, h = px.height;
    n = std::min(n, std::min(w, h) / 2);
    auto map = [&](int x, int y, const IndexTable& t) {
        const std::size_t c = px.cell(x, y);
        if (px.enable[c]) px.front[c] = t[px.front[c]];
    };
    for (int i = 0; i < n; ++i) {
        for (int x = i; x <= w - 1 - i; ++x) map(x, i, top);
        for (int x = i + 1; x <= w - 1 - i; ++x) map(x, h - 1 - i, bottom);
        for (int y = i + 1; y <= h - 1 - i; ++y) map(i, y, left);
        for (int y = i + 1; y <= h - 2 - i; ++y) map(w - 1 - i, y, right);
    }
}

IndexTable shadeTable(const Palette& palette, NearestColour& nearest, int choice, int alpha, std::uint8_t col1,
                      std::uint8_t col2, ShadeBlend how) {
    int kr = 0, kg = 0, kb = 0;
    std::uint8_t solid = 0;
    switch (choice) {
    case 1:
    case 5:
        solid = nearest.find(255, 255, 255);
        kr = kg = kb = 255;
        break;
    case 2:
        solid = col1;
        break;
    case 3:
        solid = col2;
        break;
    default:
        solid = nearest.find(0, 0, 0);
        break;
    }
    if (choice == 2 || choice == 3) {
        kr = palette[solid].red;
        kg = palette[solid].green;
        kb = palette[solid].blue;
    }
    IndexTable t{};
    if (alpha == 100) {
        t.fill(solid);
        return t;
    }
    if (choice == 4 || choice == 5) {
        const int off = int(double(alpha) * 2.55) * (choice == 4 ? -1 : 1);
        return colourTable(palette, nearest, [off](const PaletteEntry& e, int& r, int& g, int& b) {
            r = clampChannel(e.red + off);
            g = clampChannel(e.green + off);
            b = clampChannel(e.blue + off);
        });
    }
    const float a = float(alpha) / 100.0f;
    auto blend = [a, alpha, how](int c, int k) {
        if (how == ShadeBlend::Outline) return int(float(c) + float(k - c) * a);
        return int(float(c) + float(k - c) * float(alpha) / 100.0f);
    };
    return colourTable(palette, nearest, [&](const PaletteEntry& e, int& r, int& g, int& b) {
        r = blend(e.red, kr);
        g = blend(e.green, kg);
        b = blend(e.blue, kb);
    });
}

} // namespace kelo
