#include "kelo/palette/PaletteArithmetic.h"

namespace kelo {

std::uint8_t channelValue(const PaletteEntry& e, int channel) {
    return channel == 0 ? e.red : (channel == 1 ? e.green : e.blue);
}

void setChannelValue(PaletteEntry& e, int channel, std::uint8_t v) {
    (channel == 0 ? e.red : (channel == 1 ? e.green : e.blue)) = v;
}

bool linearGradient(Palette& p, const PaletteWalk& w) {
    if (w.n == 0) return false;
    const PaletteEntry a = p[w.at(0)];
    const PaletteEntry z = p[w.at(w.n)];
    const double n = w.n;
    // The two end entries keep their colours: (Z − A) / n · n can fall just
    // short of Z − A in double (A = 1, Z = 4, n = 47 would give 3).
    for (int i = 1; i < w.n; ++i) {
        PaletteEntry& e = p[w.at(i)];
        for (int c = 0; c < 3; ++c) {
            const double from = channelValue(a, c);
            const double to = channelValue(z, c);
            setChannelValue(e, c, static_cast<std::uint8_t>(static_cast<int>((to - from) / n * i + from)));
        }
    }
    return true;
}

void stepGradient(Palette& p, const PaletteWalk& w, const std::array<float, 3>& initial,
                  const std::array<float, 3>& step) {
    for (int i = 0; i <= w.n; ++i) {
        PaletteEntry& e = p[w.at(i)];
        const float fi = static_cast<float>(i);
        for (int c = 0; c < 3; ++c) {
            const float v = fi * step[c] + initial[c];
            setChannelValue(e, c, clampChannel(static_cast<int>(v)));
        }
    }
}

void invertColours(Palette& p, const PaletteWalk& w) {
    for (int i = 0; i <= w.n; ++i) {
        PaletteEntry& e = p[w.at(i)];
        e.red = 255 - e.red;
        e.green = 255 - e.green;
        e.blue = 255 - e.blue;
    }
}

std::uint8_t grayscaleValue(const PaletteEntry& e) {
    const double y = double(e.green) * 0.59 + double(e.red) * 0.3 + double(e.blue) * 0.11;
    return static_cast<std::uint8_t>(static_cast<int>(y));
}

void grayscale(Palette& p, const PaletteWalk& w) {
    for (int i = 0; i <= w.n; ++i) {
        PaletteEntry& e = p[w.at(i)];
        const std::uint8_t y = grayscaleValue(e);
        e.red = e.green = e.blue = y;
    }
}

void lighten(Palette& p, const PaletteWalk& w) {
    for (int i = 0; i <= w.n; ++i) {
        PaletteEntry& e = p[w.at(i)];
        const int y = static_cast<int>(double(e.blue) * 0.11 + double(e.green) * 0.59 + double(e.red) * 0.3);
        auto light = [y](std::uint8_t c) { return clampChannel((c >> 1) + y); };
        e.red = light(e.red);
        e.green = light(e.green);
        e.blue = light(e.blue);
    }
}

int brightnessDelta(int percent) { return static_cast<int>(double(percent) * 2.55); }

void brightness(Palette& p, const PaletteWalk& w, int percent) {
    const int delta = brightnessDelta(percent);
    for (int i = 0; i <= w.n; ++i) {
        PaletteEntry& e = p[w.at(i)];
        e.red = clampChannel(e.red + delta);
        e.green = clampChannel(e.green + delta);
        e.blue = clampChannel(e.blue + delta);
    }
}

void channelArithmetic(Palette& p, const PaletteWalk& w, const ChannelOperations& ops) {
    for (int i = 0; i <= w.n; ++i) {
        PaletteEntry& e = p[w.at(i)];
        e = applyChannelOperations(e, ops);
    }
}

void channelSwap(Palette& p, const PaletteWalk& w, int pair) {
    for (int i = 0; i <= w.n; ++i) {
        PaletteEntry& e = p[w.at(i)];
        switch (pair) {
        case 0: std::swap(e.red, e.green); break;
        case 1: std::swap(e.blue, e.red); break;
        case 2: std::swap(e.green, e.blue); break;
        default: break;
        }
    }
}

PaletteEntry fifteenBitColour(const PaletteEntry& e) {
    PaletteEntry r = e;
    r.red &= 0xF8;
    r.green &= 0xF8;
    r.blue &= 0xF8;
    return r;
}

void fifteenBit(Palette& p, const PaletteWalk& w) {
    for (int i = 0; i <= w.n; ++i) {
        PaletteEntry& e = p[w.at(i)];
        e = fifteenBitColour(e);
    }
}

PaletteEntry stepChannel(const PaletteEntry& e, int channel, int delta) {
    PaletteEntry r = e;
    setChannelValue(r, channel, clampChannel(channelValue(e, channel) + delta));
    return r;
}

PaletteEntry stepChannel15(const PaletteEntry& e, int channel, int delta) {
    const PaletteEntry converted = fifteenBitColour(e);
    if (!sameRgb(converted, e)) return converted;
    const int dir = delta < 0 ? -1 : 1;
    PaletteEntry probe = e;
    int v = channelValue(e, channel);
    while (v + dir >= 0 && v + dir <= 255) {
        v += dir;
        setChannelValue(probe, channel, static_cast<std::uint8_t>(v));
        const PaletteEntry form = fifteenBitColour(probe);
        if (!sameRgb(form, converted)) return form;
    }
    return e;
}

} // namespace kelo
