// Differential tests: every image effect and transform against the plain
// implementation in effects_reference.h, on random selections (random masks,
// full rectangles, single cells, thin strips) and random palettes (some with
// many equal colours, so that ties are exercised).
#include "effects_reference.h"

#include "kelo/editing/effects/ColourTables.h"
#include "kelo/editing/effects/Filters.h"
#include "kelo/editing/effects/transforms/Transforms.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>

using namespace kelo;

namespace {

struct Case {
    ref::Sel sel;
    Palette palette{};
};

Case randomCase(std::mt19937& rng, int i) {
    Case c;
    const int shapes = i % 5;
    c.sel.w = shapes == 3 ? 1 : 1 + int(rng() % 23);
    c.sel.h = shapes == 4 ? 1 + int(rng() % 3) : 1 + int(rng() % 19);
    const std::size_t n = std::size_t(c.sel.w * c.sel.h);
    c.sel.en.resize(n);
    c.sel.fr.resize(n);
    const int density = int(rng() % 4);
    for (std::size_t k = 0; k < n; ++k) {
        c.sel.en[k] = shapes == 0 ? 1 : (rng() % 4) >= unsigned(density) ? 1 : 0;
        c.sel.fr[k] = std::uint8_t(rng());
    }
    const int distinct = i % 3 == 0 ? 6 : 256;  // few colours: many ties
    for (int k = 0; k < 256; ++k) {
        const int src = int(rng() % unsigned(distinct));
        std::mt19937 colour(unsigned(src * 7919 + i));
        c.palette[k] = rgb(std::uint8_t(colour()), std::uint8_t(colour()), std::uint8_t(colour()));
    }
    return c;
}

EffectPixels pixelsOf(ref::Sel& s) { return {s.w, s.h, s.en.data(), s.fr.data()}; }

// Runs `engine` on a copy and compares with `reference` over many cases.
void compare(const char* what, const std::function<void(ref::Sel&, const Palette&, NearestColour&, int)>& engine,
             const std::function<ref::Sel(const ref::Sel&, const Palette&, int)>& reference, int cases = 150) {
    std::mt19937 rng(1234);
    int failures = 0;
    for (int i = 0; i < cases && failures < 3; ++i) {
        Case c = randomCase(rng, i);
        NearestColour nearest(c.palette);
        ref::Sel got = c.sel;
        engine(got, c.palette, nearest, i);
        const ref::Sel want = reference(c.sel, c.palette, i);
        if (got.w != want.w || got.h != want.h || got.en != want.en || got.fr != want.fr) {
            ++failures;
            ADD_FAILURE() << what << ": case " << i << " (" << c.sel.w << " x " << c.sel.h << ") got " << got.w << " x "
                          << got.h << ", want " << want.w << " x " << want.h;
        }
    }
}

// Engine pictures matched with the lookup.
template <class Make>
auto picture(Make make) {
    return [make](ref::Sel& s, const Palette& p, NearestColour& n, int i) {
        EffectPixels px = pixelsOf(s);
        matchColours(make(px, p, i), px, n);
    };
}

template <class Make>
auto table(Make make) {
    return [make](ref::Sel& s, const Palette& p, NearestColour& n, int i) {
        EffectPixels px = pixelsOf(s);
        applyTable(px, make(p, n, i));
    };
}

ref::Filter randomFilter(int i, CustomFilter& engine) {
    std::mt19937 rng(unsigned(i) * 31u + 7u);
    ref::Filter f;
    for (int y = 0; y < 7; ++y)
        for (int x = 0; x < 7; ++x) {
            const int k = rng() % 3 == 0 ? int(rng() % 21) - 10 : 0;
            f.k[y][x] = k;
            engine.kernel[std::size_t(y * 7 + x)] = k;
        }
    f.divisor = i % 7 == 0 ? 0 : int(rng() % 19) - 9;
    f.addend = int(rng() % 101) - 50;
    engine.divisor = f.divisor;
    engine.addend = f.addend;
    return f;
}

} // namespace

TEST(EffectsReference, TrueColourFilters) {
    for (int r : {1, 2})
        compare("blur", picture([r](const EffectPixels& px, const Palette& p, int) { return blurPicture(px, p, r); }),
                [r](const ref::Sel& s, const Palette& p, int) { return ref::blur(s, p, r); });
    for (int k : {2, 4})
        compare("emboss",
                picture([k](const EffectPixels& px, const Palette& p, int) { return embossPicture(px, p, k); }),
                [k](const ref::Sel& s, const Palette& p, int) { return ref::emboss(s, p, k); });
    compare("contour", picture([](const EffectPixels& px, const Palette& p, int) { return contourPicture(px, p); }),
            [](const ref::Sel& s, const Palette& p, int) { return ref::contour(s, p); });
    compare("mosaic",
            picture([](const EffectPixels& px, const Palette& p, int i) {
                return mosaicPicture(px, p, 1 + i % 5, 1 + (i / 5) % 4);
            }),
            [](const ref::Sel& s, const Palette& p, int i) { return ref::mosaic(s, p, 1 + i % 5, 1 + (i / 5) % 4); });
    compare("custom filter",
            picture([](const EffectPixels& px, const Palette& p, int i) {
                CustomFilter f;
                randomFilter(i, f);
                const std::array<bool, 3> on{i % 2 == 0, i % 3 != 0, true};
                return customFilterPicture(px, p, f, on);
            }),
            [](const ref::Sel& s, const Palette& p, int i) {
                CustomFilter unused;
                const ref::Filter f = randomFilter(i, unused);
                const bool on[3] = {i % 2 == 0, i % 3 != 0, true};
                return ref::custom(s, p, f, on);
            });
}

TEST(EffectsReference, IndexTables) {
    compare("invert", table([](const Palette& p, NearestColour& n, int) { return invertTable(p, n); }),
            [](const ref::Sel& s, const Palette& p, int) { return ref::mapped(s, ref::invert(p)); });
    compare("grayscale", table([](const Palette& p, NearestColour& n, int) { return grayscaleTable(p, n); }),
            [](const ref::Sel& s, const Palette& p, int) { return ref::mapped(s, ref::grayscale(p)); });
    compare("lighten", table([](const Palette& p, NearestColour& n, int) { return lightenTable(p, n); }),
            [](const ref::Sel& s, const Palette& p, int) { return ref::mapped(s, ref::lighten(p)); });
    compare("brightness",
            table([](const Palette& p, NearestColour& n, int i) { return brightnessTable(p, n, i * 37 % 201 - 100); }),
            [](const ref::Sel& s, const Palette& p, int i) { return ref::mapped(s, ref::bright(p, i * 37 % 201 - 100)); });
    auto ops = [](int i) {
        ChannelOperations o;
        for (int k = 0; k < 3; ++k) {
            o[std::size_t(k)].op = ChannelOperator((i + k) % 3);
            o[std::size_t(k)].operand = float((i * 13 + k * 71) % 511 - 255) / 4.0f;
        }
        return o;
    };
    compare("channels", table([ops](const Palette& p, NearestColour& n, int i) { return channelTable(p, n, ops(i)); }),
            [ops](const ref::Sel& s, const Palette& p, int i) { return ref::mapped(s, ref::channels(p, ops(i))); });
    compare("swap",
            table([](const Palette& p, NearestColour& n, int i) { return swapTable(p, n, ChannelSwap(i % 3)); }),
            [](const ref::Sel& s, const Palette& p, int i) { return ref::mapped(s, ref::swapped(p, i % 3)); });
    compare("slide", table([](const Palette&, NearestColour&, int i) { return slideTable(i * 11 % 511 - 255, i % 2); }),
            [](const ref::Sel& s, const Palette&, int i) { return ref::mapped(s, ref::slide(i * 11 % 511 - 255, i % 2)); });
    for (bool outline : {false, true})
        compare("shade",
                table([outline](const Palette& p, NearestColour& n, int i) {
                    return shadeTable(p, n, outline ? i % 4 : i % 6, i % 4 == 0 ? 100 : i * 7 % 101, 3, 9,
                                      outline ? ShadeBlend::Outline : ShadeBlend::Shadow);
                }),
                [outline](const ref::Sel& s, const Palette& p, int i) {
                    return ref::mapped(s, ref::shade(p, outline ? i % 4 : i % 6, i % 4 == 0 ? 100 : i * 7 % 101, 3, 9,
                                                     outline));
                });
    compare("button",
            [](ref::Sel& s, const Palette& p, NearestColour& n, int i) {
                EffectPixels px = pixelsOf(s);
                buttonBevel(px, 1 + i % 9, brightnessTable(p, n, 60), brightnessTable(p, n, -60),
                            brightnessTable(p, n, 40), brightnessTable(p, n, -40));
            },
            [](const ref::Sel& s, const Palette& p, int i) {
                return ref::button(s, 1 + i % 9, ref::bright(p, 60), ref::bright(p, -60), ref::bright(p, 40),
                                   ref::bright(p, -40));
            });
}

TEST(EffectsReference, Transforms) {
    compare("shift",
            [](ref::Sel& s, const Palette&, NearestColour&, int i) {
                static const int d[4][2] = {{0, -1}, {-1, 0}, {1, 0}, {0, 1}};
                EffectPixels px = pixelsOf(s);
                shiftPixels(px, d[i % 4][0], d[i % 4][1], 1 + i % 30);
            },
            [](const ref::Sel& s, const Palette&, int i) {
                static const int d[4][2] = {{0, -1}, {-1, 0}, {1, 0}, {0, 1}};
                return ref::shift(s, d[i % 4][0], d[i % 4][1], 1 + i % 30);
            });
    auto result = [](ref::Sel& s, TransformedPlanes& t) {
        s.w = t.width;
        s.h = t.height;
        s.en = t.enable;
        s.fr = t.front;
    };
    for (bool linear : {false, true}) {
        compare("stretch",
                [&](ref::Sel& s, const Palette& p, NearestColour& n, int i) {
                    TransformedPlanes t;
                    ASSERT_TRUE(stretchPlanes(pixelsOf(s), 1 + i * 7 % 41, 1 + i * 3 % 29, linear, p, n, t));
                    result(s, t);
                },
                [&](const ref::Sel& s, const Palette& p, int i) {
                    return ref::stretch(s, p, 1 + i * 7 % 41, 1 + i * 3 % 29, linear);
                });
        const float angles[] = {45, 135, 225, 315, 90, 180, 270, 30, -17.5f, 999.25f};
        compare("rotate",
                [&](ref::Sel& s, const Palette& p, NearestColour& n, int i) {
                    TransformedPlanes t;
                    ASSERT_TRUE(rotatePlanes(pixelsOf(s), angles[i % 10], linear, p, n, t));
                    result(s, t);
                },
                [&](const ref::Sel& s, const Palette& p, int i) { return ref::rotate(s, p, angles[i % 10], linear); });
        compare("rotate strip",
                [&](ref::Sel& s, const Palette& p, NearestColour& n, int i) {
                    TransformedPlanes t;
                    ASSERT_TRUE(rotateStrip(pixelsOf(s), float(i * 13 % 90), 22.5f * float(i % 5), 1 + i % 5, linear,
                                            p, n, t));
                    result(s, t);
                },
                [&](const ref::Sel& s, const Palette& p, int i) {
                    return ref::strip(s, p, float(i * 13 % 90), 22.5f * float(i % 5), 1 + i % 5, linear);
                },
                60);
    }
}
