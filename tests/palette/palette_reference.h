#pragma once
// A plain second implementation of the palette commands, written straight
// from their rules and kept deliberately naive (loops over arrays, no shared
// helpers with the real code), so that the real commands can be compared
// with it palette entry for palette entry and pixel for pixel.
//
// The model holds everything a palette command may change: the 256 entries,
// every layer's pixels, the floating selections (pixels and mask), the
// transparent index and colour key, the range selection with its background
// data, the colour pair and the search marks.
#include "kelo/document/palette/Palette.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace kelo::palref {

using Plane8 = std::vector<std::uint8_t>;

struct FloatingSel {
    Plane8 pixels;
    Plane8 mask;  // non-zero = the pixel belongs to the floating selection
    friend bool operator==(const FloatingSel&, const FloatingSel&) = default;
};

struct Model {
    Palette palette{};
    std::vector<Plane8> layers;
    int editLayer = 0;
    std::vector<FloatingSel> floating;
    std::uint8_t transparent = 0;
    std::uint8_t colourKey = 0;

    bool selExists = false;
    std::uint8_t selStart = 0;
    int selExtent = 0;
    std::array<PaletteEntry, 256> background{};  // by position in the walk

    std::uint8_t drawing = 0;
    std::uint8_t backgroundColour = 0;
    std::uint8_t current = 0;

    bool searchDuplicates = false, searchUsed = false, searchUnused = false;
    std::array<std::uint8_t, 256> marks = [] {
        std::array<std::uint8_t, 256> m{};
        m.fill(1);
        return m;
    }();

    std::string message;  // the last message box text, empty when none
};

// ---------------------------------------------------------------- helpers

inline std::uint8_t clamp255(long long v) { return static_cast<std::uint8_t>(v < 0 ? 0 : v > 255 ? 255 : v); }
inline std::uint8_t& chan(PaletteEntry& e, int c) { return c == 0 ? e.red : c == 1 ? e.green : e.blue; }
inline std::uint8_t chanOf(const PaletteEntry& e, int c) { return c == 0 ? e.red : c == 1 ? e.green : e.blue; }
inline PaletteEntry black() { return PaletteEntry{}; }

// The walk over the selected entries: n + 1 entries, n = |e|, step
// d = e / |e| (+1 when e = 0), each index taken modulo 256. Without a
// selection: start 0, n = 255, d = +1 (all 256 entries ascending).
struct Walk {
    int start = 0, n = 255, d = 1;
    std::uint8_t at(int i) const { return static_cast<std::uint8_t>(((start + i * d) % 256 + 256) % 256); }
};
inline Walk walkOf(const Model& m) {
    if (!m.selExists) return Walk{0, 255, 1};
    const int e = m.selExtent;
    return Walk{m.selStart, e < 0 ? -e : e, e < 0 ? -1 : 1};
}

// Every pixel of every layer, and every floating pixel under its mask,
// goes through `map`; the transparent index and the colour key follow it.
inline void remapAll(Model& m, const std::array<std::uint8_t, 256>& map) {
    for (Plane8& l : m.layers)
        for (std::uint8_t& p : l) p = map[p];
    for (FloatingSel& f : m.floating)
        for (std::size_t i = 0; i < f.pixels.size(); ++i)
            if (f.mask[i]) f.pixels[i] = map[f.pixels[i]];
    m.transparent = map[m.transparent];
    m.colourKey = map[m.colourKey];
}

inline std::array<std::uint8_t, 256> identity() {
    std::array<std::uint8_t, 256> id{};
    for (int i = 0; i < 256; ++i) id[i] = static_cast<std::uint8_t>(i);
    return id;
}

// ------------------------------------------------ colour arithmetic (walk)

// Linear gradient. A = first entry, Z = last entry of the walk; channel c of
// step i = trunc((Z.c − A.c) / n · i + A.c) in double precision. The two end
// entries keep their colours (the formula at i = n may land one below Z).
// Returns false (nothing done) for a one-entry walk.
inline bool linearGradient(Model& m) {
    const Walk w = walkOf(m);
    if (w.n == 0) return false;
    const PaletteEntry A = m.palette[w.at(0)];
    const PaletteEntry Z = m.palette[w.at(w.n)];
    for (int i = 1; i < w.n; ++i) {
        PaletteEntry& e = m.palette[w.at(i)];
        for (int c = 0; c < 3; ++c) {
            const double a = chanOf(A, c), z = chanOf(Z, c);
            chan(e, c) = static_cast<std::uint8_t>(std::trunc((z - a) / w.n * i + a));
        }
    }
    return true;
}

// Step gradient: channel of step i = clamp(trunc(i · step + initial)), with
// i made a float first, so the product and sum are single precision.
// initial and step in the order red, green, blue.
inline void stepGradient(Model& m, const std::array<float, 3>& initial, const std::array<float, 3>& step) {
    const Walk w = walkOf(m);
    for (int i = 0; i <= w.n; ++i) {
        const float fi = static_cast<float>(i);
        PaletteEntry& e = m.palette[w.at(i)];
        for (int c = 0; c < 3; ++c) {
            const float v = fi * step[c] + initial[c];
            chan(e, c) = clamp255(static_cast<long long>(std::trunc(static_cast<double>(v))));
        }
    }
}

// Invert: c := 255 − c.
inline void invert(Model& m) {
    const Walk w = walkOf(m);
    for (int i = 0; i <= w.n; ++i)
        for (int c = 0; c < 3; ++c) chan(m.palette[w.at(i)], c) = static_cast<std::uint8_t>(255 - chanOf(m.palette[w.at(i)], c));
}

// Grayscale: Y = trunc(G · 0.59 + R · 0.3 + B · 0.11), summed left to right
// in double; R = G = B = Y.
inline void grayscale(Model& m) {
    const Walk w = walkOf(m);
    for (int i = 0; i <= w.n; ++i) {
        PaletteEntry& e = m.palette[w.at(i)];
        double s = double(e.green) * 0.59;
        s = s + double(e.red) * 0.3;
        s = s + double(e.blue) * 0.11;
        const auto y = static_cast<std::uint8_t>(std::trunc(s));
        e.red = e.green = e.blue = y;
    }
}

// Lighten: Y = trunc(B · 0.11 + G · 0.59 + R · 0.3), summed left to right;
// c := min(255, (c >> 1) + Y).
inline void lighten(Model& m) {
    const Walk w = walkOf(m);
    for (int i = 0; i <= w.n; ++i) {
        PaletteEntry& e = m.palette[w.at(i)];
        double s = double(e.blue) * 0.11;
        s = s + double(e.green) * 0.59;
        s = s + double(e.red) * 0.3;
        const int y = static_cast<int>(std::trunc(s));
        for (int c = 0; c < 3; ++c) {
            const int v = (chanOf(e, c) >> 1) + y;
            chan(e, c) = static_cast<std::uint8_t>(v > 255 ? 255 : v);
        }
    }
}

// Brightness: delta = trunc(percent · 2.55) in double; c := clamp(c + delta).
inline void brightness(Model& m, int percent) {
    const int delta = static_cast<int>(std::trunc(double(percent) * 2.55));
    const Walk w = walkOf(m);
    for (int i = 0; i <= w.n; ++i)
        for (int c = 0; c < 3; ++c) chan(m.palette[w.at(i)], c) = clamp255(chanOf(m.palette[w.at(i)], c) + delta);
}

// Per-channel arithmetic, operator o: 0 add, 1 multiply, 2 divide, on an
// operand x with two decimals, worked out as by hand: with x = h / 100 (h a
// whole number), c + x = (100c + h) / 100, c · x = c·h / 100 and
// c / x = 100c / h, each truncated toward zero and clamped. Dividing by 0.00
// leaves c.
struct ChannelOp {
    int o = 0;
    float x = 0.0f;
};
inline std::uint8_t channelOp(std::uint8_t c, const ChannelOp& op) {
    const long long h = std::llround(double(op.x) * 100.0);
    long long numerator = 0, denominator = 100;
    if (op.o == 0) numerator = 100LL * c + h;
    else if (op.o == 1) numerator = 1LL * c * h;
    else if (h == 0) return c;
    else {
        numerator = 100LL * c;
        denominator = h;
    }
    const long long q = std::llabs(numerator) / std::llabs(denominator);  // truncated toward zero
    return clamp255((numerator < 0) != (denominator < 0) ? -q : q);
}
inline void channelArithmetic(Model& m, const std::array<ChannelOp, 3>& ops) {  // red, green, blue
    const Walk w = walkOf(m);
    for (int i = 0; i <= w.n; ++i)
        for (int c = 0; c < 3; ++c) chan(m.palette[w.at(i)], c) = channelOp(chanOf(m.palette[w.at(i)], c), ops[c]);
}

// Channel swap: 0 red ↔ green, 1 blue ↔ red, 2 green ↔ blue.
inline void channelSwap(Model& m, int pair) {
    const Walk w = walkOf(m);
    for (int i = 0; i <= w.n; ++i) {
        PaletteEntry& e = m.palette[w.at(i)];
        if (pair == 0) std::swap(e.red, e.green);
        else if (pair == 1) std::swap(e.blue, e.red);
        else std::swap(e.green, e.blue);
    }
}

// 15-bit colour: each channel keeps its top five bits.
inline void fifteenBit(Model& m) {
    const Walk w = walkOf(m);
    for (int i = 0; i <= w.n; ++i)
        for (int c = 0; c < 3; ++c) chan(m.palette[w.at(i)], c) = static_cast<std::uint8_t>(chanOf(m.palette[w.at(i)], c) & 0xF8);
}

// ------------------------------------------- selection and background data

// Remove / cut / delete: the background data go back under the selection
// (position i of the walk gets background[i]); the selection ends.
inline void removeSelection(Model& m) {
    const Walk w = walkOf(m);
    for (int i = 0; i <= w.n; ++i) m.palette[w.at(i)] = m.background[i];
    m.selExists = false;
}
// Stamp: the colours now under the selection become its background data.
inline void stampSelection(Model& m) {
    const Walk w = walkOf(m);
    for (int i = 0; i <= w.n; ++i) m.background[i] = m.palette[w.at(i)];
}
// Swap with the background data, position by position.
inline void swapWithBackground(Model& m) {
    const Walk w = walkOf(m);
    for (int i = 0; i <= w.n; ++i) std::swap(m.palette[w.at(i)], m.background[i]);
}
// A fresh selection's background data: with action 1 the colours now under
// it, otherwise black.
inline void fillBackgroundForNewSelection(Model& m, int action) {
    const Walk w = walkOf(m);
    for (int i = 0; i <= w.n; ++i) m.background[i] = action == 1 ? m.palette[w.at(i)] : black();
}
inline void newSelection(Model& m, int start, int extent, int action) {
    m.selExists = true;
    m.selStart = static_cast<std::uint8_t>(start);
    m.selExtent = extent;
    fillBackgroundForNewSelection(m, action);
}
inline void selectAll(Model& m, int action) { newSelection(m, 0, 255, action); }

// Moving the lifted selection so that it starts at `newStart`.
// Actions 0 and 1: the background data go back under the old position, the
// colours under the new position become the background data and the lifted
// colours are written there.
inline void moveSelectionKeepBackground(Model& m, int newStart) {
    const Walk w = walkOf(m);
    std::array<PaletteEntry, 256> lifted{};
    for (int i = 0; i <= w.n; ++i) lifted[i] = m.palette[w.at(i)];
    for (int i = 0; i <= w.n; ++i) m.palette[w.at(i)] = m.background[i];
    m.selStart = static_cast<std::uint8_t>(newStart & 255);
    const Walk nw = walkOf(m);
    for (int i = 0; i <= nw.n; ++i) m.background[i] = m.palette[nw.at(i)];
    for (int i = 0; i <= nw.n; ++i) m.palette[nw.at(i)] = lifted[i];
}

// Actions 2 and 3: the block is written at its new position; the vacated
// slots (old positions the block no longer covers), in ascending order, take
// the displaced colours (new positions that were not old ones), also in
// ascending order. Returns the old → new index map of the move; for action 3
// every pixel goes through it, and so do the colour pair and the current
// entry (they keep their colours).
inline std::array<std::uint8_t, 256> moveSelectionSwap(Model& m, int newStart, bool withPixels) {
    const Walk w = walkOf(m);
    const Palette kept = m.palette;
    std::array<bool, 256> oldPos{}, newPos{};
    std::array<std::uint8_t, 256> map = identity();
    Walk nw = w;
    nw.start = newStart & 255;
    for (int i = 0; i <= w.n; ++i) oldPos[w.at(i)] = true;
    for (int i = 0; i <= w.n; ++i) newPos[nw.at(i)] = true;
    for (int i = 0; i <= w.n; ++i) {
        m.palette[nw.at(i)] = kept[w.at(i)];
        map[w.at(i)] = nw.at(i);
    }
    std::vector<int> vacated, displaced;
    for (int i = 0; i < 256; ++i) {
        if (oldPos[i] && !newPos[i]) vacated.push_back(i);
        if (newPos[i] && !oldPos[i]) displaced.push_back(i);
    }
    for (std::size_t k = 0; k < vacated.size() && k < displaced.size(); ++k) {
        m.palette[vacated[k]] = kept[displaced[k]];
        map[displaced[k]] = static_cast<std::uint8_t>(vacated[k]);
    }
    m.selStart = static_cast<std::uint8_t>(newStart & 255);
    if (withPixels) {
        remapAll(m, map);
        m.drawing = map[m.drawing];
        m.backgroundColour = map[m.backgroundColour];
        m.current = map[m.current];
    }
    return map;
}

// ------------------------------------------------------ single-entry drags

// Copy: the target takes the source's red, green and blue.
inline void dragCopy(Model& m, int source, int target) {
    for (int c = 0; c < 3; ++c) chan(m.palette[target], c) = chanOf(m.palette[source], c);
    m.drawing = m.current = static_cast<std::uint8_t>(target);
}
// Swap: the two entries exchange their red, green and blue.
inline void dragSwap(Model& m, int source, int target) {
    for (int c = 0; c < 3; ++c) std::swap(chan(m.palette[target], c), chan(m.palette[source], c));
    m.drawing = m.current = static_cast<std::uint8_t>(target);
}
// Change position: the two entries exchange, and so do the two indices in
// every pixel (layers, floating selections under their mask) and in the
// colour pair: a background colour on the target moves to the source. The
// target becomes the drawing colour.
inline void dragPosition(Model& m, int source, int target) {
    std::swap(m.palette[target], m.palette[source]);
    std::array<std::uint8_t, 256> map = identity();
    map[source] = static_cast<std::uint8_t>(target);
    map[target] = static_cast<std::uint8_t>(source);
    remapAll(m, map);
    m.backgroundColour = map[m.backgroundColour];
    m.drawing = m.current = static_cast<std::uint8_t>(target);
}

// ---------------------------------------------------------------- searches

// Marks: all set; with the duplicates flag, i stays marked only when another
// entry has the same red, green and blue; with used (unused), only when the
// edit layer does (does not) contain i. The results are ANDed.
inline void research(Model& m) {
    m.marks.fill(1);
    if (m.searchDuplicates)
        for (int i = 0; i < 256; ++i) {
            bool dup = false;
            for (int j = 0; j < 256; ++j)
                if (j != i && m.palette[j].red == m.palette[i].red && m.palette[j].green == m.palette[i].green &&
                    m.palette[j].blue == m.palette[i].blue)
                    dup = true;
            m.marks[i] = dup;
        }
    if (m.searchUsed || m.searchUnused) {
        std::array<bool, 256> occurs{};
        for (std::uint8_t p : m.layers[m.editLayer]) occurs[p] = true;
        for (int i = 0; i < 256; ++i) {
            const bool hit = m.searchUsed ? occurs[i] : !occurs[i];
            m.marks[i] = m.marks[i] && hit;
        }
    }
}
inline void toggleDuplicates(Model& m) {
    m.searchDuplicates = !m.searchDuplicates;
    research(m);
}
inline void toggleUsed(Model& m) {
    m.searchUsed = !m.searchUsed;
    m.searchUnused = false;
    research(m);
}
inline void toggleUnused(Model& m) {
    m.searchUnused = !m.searchUnused;
    m.searchUsed = false;
    research(m);
}

// -------------------------------------------------------------- compaction

// Delete unused colours and compact. The indices found in any layer or in a
// floating selection under its mask are used (u of them); used indices in
// ascending order go to 0 … u − 1, unused ones to u … 255. Nothing happens
// when all 256 are used, nor when the map is the identity and u … 255 are
// already black. Otherwise pixels, the colour key (and transparent index),
// the colour pair and the current entry follow the map, entry i moves to map[i], entries
// u … 255 become black and the search flags are cleared (so every entry is
// shown again: all marks set).
// Returns true when the command changed the image.
inline bool compactUnused(Model& m, std::array<std::uint8_t, 256>* outMap = nullptr) {
    std::array<bool, 256> used{};
    for (const Plane8& l : m.layers)
        for (std::uint8_t p : l) used[p] = true;
    for (const FloatingSel& f : m.floating)
        for (std::size_t i = 0; i < f.pixels.size(); ++i)
            if (f.mask[i]) used[f.pixels[i]] = true;
    int u = 0;
    for (bool b : used) u += b;
    if (u == 256) {
        m.message = "未使用の色は有りませんでした。";
        return false;
    }
    std::array<std::uint8_t, 256> map{};
    int next = 0;
    for (int i = 0; i < 256; ++i)
        if (used[i]) map[i] = static_cast<std::uint8_t>(next++);
    for (int i = 0; i < 256; ++i)
        if (!used[i]) map[i] = static_cast<std::uint8_t>(next++);
    bool ident = map == identity();
    bool tailBlack = true;
    for (int i = u; i < 256; ++i)
        if (m.palette[i].red || m.palette[i].green || m.palette[i].blue) tailBlack = false;
    if (ident && tailBlack) {
        m.message = "未使用色削除の必要はありません。";
        return false;
    }
    remapAll(m, map);
    Palette moved{};
    for (int i = 0; i < 256; ++i) moved[map[i]] = m.palette[i];
    for (int i = u; i < 256; ++i) moved[i] = black();
    m.palette = moved;
    m.drawing = map[m.drawing];
    m.backgroundColour = map[m.backgroundColour];
    m.current = map[m.current];
    m.searchDuplicates = m.searchUsed = m.searchUnused = false;
    m.marks.fill(1);
    if (outMap) *outMap = map;
    return true;
}

// ------------------------------------------------------- built-in palettes

inline PaletteEntry rgbEntry(int r, int g, int b) {
    return PaletteEntry{static_cast<std::uint8_t>(b), static_cast<std::uint8_t>(g), static_cast<std::uint8_t>(r), 0};
}

// The editor's own 256-colour table (R, G, B).
inline const std::array<std::array<std::uint8_t, 3>, 256>& keloTable() {
    static const std::array<std::array<std::uint8_t, 3>, 256> t = {{
        {0,0,0},{128,0,0},{0,128,0},{128,128,0},{0,0,128},{128,0,128},{0,128,128},{192,192,192},
        {192,220,192},{166,202,240},{10,0,0},{11,0,0},{12,0,0},{13,0,0},{14,0,0},{15,0,0},
        {32,0,0},{64,0,0},{96,0,0},{127,0,0},{160,0,0},{192,0,0},{224,0,0},{254,0,0},
        {255,28,28},{255,56,56},{255,84,84},{255,112,112},{255,140,140},{255,168,168},{255,196,196},{255,224,224},
        {0,32,0},{0,64,0},{0,96,0},{0,127,0},{0,160,0},{0,192,0},{0,224,0},{0,254,0},
        {28,255,28},{56,255,56},{84,255,84},{112,255,112},{140,255,140},{168,255,168},{196,255,196},{224,255,224},
        {0,0,32},{0,0,64},{0,0,96},{0,0,127},{0,0,160},{0,0,192},{0,0,224},{0,0,254},
        {28,28,255},{56,56,255},{84,84,255},{112,112,255},{140,140,255},{168,168,255},{196,196,255},{224,224,255},
        {32,32,0},{64,64,0},{96,96,0},{127,127,0},{160,160,0},{192,192,0},{224,224,0},{254,254,0},
        {255,255,28},{255,255,56},{255,255,84},{255,255,112},{255,255,140},{255,255,168},{255,255,196},{255,255,224},
        {0,32,32},{0,64,64},{0,96,96},{0,127,127},{0,160,160},{0,192,192},{0,224,224},{0,254,254},
        {28,255,255},{56,255,255},{84,255,255},{112,255,255},{140,255,255},{168,255,255},{196,255,255},{224,255,255},
        {32,0,32},{64,0,64},{96,0,96},{127,0,127},{160,0,160},{192,0,192},{224,0,224},{254,0,254},
        {255,28,255},{255,56,255},{255,84,255},{255,112,255},{255,140,255},{255,168,255},{255,196,255},{255,224,255},
        {207,143,79},{223,159,95},{239,175,111},{255,191,127},{255,201,143},{255,211,159},{255,221,175},{255,231,191},
        {128,64,0},{143,87,31},{159,111,63},{175,135,95},{191,159,127},{207,183,159},{223,207,191},{239,231,223},
        {0,128,255},{31,143,255},{63,159,255},{95,175,255},{127,191,255},{159,207,255},{191,223,255},{223,239,255},
        {0,64,128},{31,87,143},{63,111,159},{95,135,175},{127,159,191},{159,183,207},{191,207,223},{223,231,239},
        {128,0,255},{143,31,255},{159,63,255},{175,95,255},{191,127,255},{207,159,255},{223,191,255},{239,223,255},
        {64,0,128},{87,31,143},{111,63,159},{135,95,175},{159,127,191},{183,159,207},{207,191,223},{231,223,239},
        {128,255,0},{143,255,31},{159,255,63},{175,255,95},{191,255,127},{207,255,159},{223,255,191},{239,255,223},
        {64,128,0},{87,143,31},{111,159,63},{135,175,95},{159,191,127},{183,207,159},{207,223,191},{231,239,223},
        {255,102,43},{255,118,60},{255,134,77},{255,150,95},{255,167,112},{255,183,130},{255,199,147},{255,216,165},
        {128,64,128},{143,87,143},{159,111,159},{175,135,175},{191,159,191},{207,183,207},{223,207,223},{239,231,239},
        {0,255,128},{31,255,143},{63,255,159},{95,255,175},{127,255,191},{159,255,207},{191,255,223},{223,255,239},
        {0,128,64},{31,143,87},{63,159,111},{95,175,135},{127,191,159},{159,207,183},{191,223,207},{223,239,231},
        {0,82,0},{36,75,0},{72,69,0},{109,63,0},{145,56,0},{182,50,0},{218,44,0},{255,38,0},
        {255,80,0},{255,122,0},{255,164,0},{255,206,16},{255,248,64},{255,255,111},{255,255,160},{255,255,208},
        {16,16,16},{32,32,32},{48,48,48},{64,64,64},{80,80,80},{96,96,96},{112,112,112},{127,127,127},
        {144,144,144},{160,160,160},{176,176,176},{192,192,192},{208,208,208},{224,224,224},{240,240,240},{254,254,254},
        {248,0,0},{253,0,0},{252,0,0},{251,0,0},{250,0,0},{249,0,0},{255,251,240},{160,160,164},
        {128,128,128},{255,0,0},{0,255,0},{255,255,0},{0,0,255},{255,0,255},{0,255,255},{255,255,255},
    }};
    return t;
}

// Built-in palettes 0 and 2–6 (1, the system palette, is the platform's).
// 0 the editor's table; 2 the 16 colours, the rest black; 3 the 3:3:2 ratio
// (index r·32 + g·4 + b, R = trunc(r · 36.42857143), G likewise, B = b · 85);
// 4 grey ramp; 5 all black; 6 all white.
inline Palette builtin(int id) {
    Palette p{};
    if (id == 0)
        for (int i = 0; i < 256; ++i) p[i] = rgbEntry(keloTable()[i][0], keloTable()[i][1], keloTable()[i][2]);
    if (id == 2) {
        static const int sixteen[16][3] = {{0,0,0},{128,0,0},{0,128,0},{128,128,0},{0,0,128},{128,0,128},
                                           {0,128,128},{192,192,192},{128,128,128},{255,0,0},{0,255,0},{255,255,0},
                                           {0,0,255},{255,0,255},{0,255,255},{255,255,255}};
        for (int i = 0; i < 16; ++i) p[i] = rgbEntry(sixteen[i][0], sixteen[i][1], sixteen[i][2]);
    }
    if (id == 3)
        for (int r = 0; r < 8; ++r)
            for (int g = 0; g < 8; ++g)
                for (int b = 0; b < 4; ++b)
                    p[r * 32 + g * 4 + b] = rgbEntry(static_cast<int>(std::trunc(r * 36.42857143)),
                                                     static_cast<int>(std::trunc(g * 36.42857143)), b * 85);
    if (id == 4)
        for (int i = 0; i < 256; ++i) p[i] = rgbEntry(i, i, i);
    if (id == 6)
        for (int i = 0; i < 256; ++i) p[i] = rgbEntry(255, 255, 255);
    return p;
}

} // namespace kelo::palref
