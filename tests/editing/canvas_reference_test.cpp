// Differential tests: the canvas's pen, line, outline, fill and curve drawing
// against the independent plain implementation in canvas_reference.h, pixel
// for pixel and change rectangle for change rectangle, over large tables of
// sizes, pens, radii and positions (shapes partly off the image included, so
// that trunc and floor on negative coordinates are exercised).
#include "CanvasFixture.h"
#include "canvas_reference.h"

#include <gtest/gtest.h>

#include <random>
#include <sstream>

using namespace kelo;
using namespace kelo::test;

namespace {

constexpr int kW = 48, kH = 40;

std::string pictureOf(const std::vector<std::uint8_t>& p, int w, int h) {
    std::string s;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) s += p[std::size_t(y) * w + x] ? '#' : '.';
        s += '\n';
    }
    return s;
}

// One canvas reused for many cases: the edit layer is cleared before each
// one; the base copy stays all zero, so every pen write gives col1.
struct Bench {
    Canvas c{kW, kH};
    ref::Painter r{kW, kH};
    int failures = 0;

    void pen(int width, int form) {
        c.pen(width, form);
        r.setPen(width, form);
    }
    void start() {
        c.view->ensureTables();
        std::fill(c.view->editPlane().begin(), c.view->editPlane().end(), 0);
        c.view->changeRect() = CanvasRect{};
        std::fill(r.pixels.begin(), r.pixels.end(), 0);
        r.change = ref::Rect{};
    }
    // Compares pixels and the change rectangle; reports the first few mismatches in full.
    void check(const std::string& what) {
        const Plane& e = c.view->editPlane();
        const CanvasRect& ec = c.view->changeRect();
        const bool pixelsSame = std::equal(e.begin(), e.end(), r.pixels.begin());
        const bool rectSame = ec.left == r.change.left && ec.top == r.change.top && ec.right == r.change.right &&
                              ec.bottom == r.change.bottom;
        if (pixelsSame && rectSame) return;
        if (++failures > 4) return;
        std::ostringstream msg;
        msg << what << "\nchange rect engine " << ec.left << ',' << ec.top << ',' << ec.right << ',' << ec.bottom
            << " reference " << r.change.left << ',' << r.change.top << ',' << r.change.right << ','
            << r.change.bottom;
        if (!pixelsSame) msg << "\nengine:\n" << pictureOf(e, kW, kH) << "reference:\n" << pictureOf(r.pixels, kW, kH);
        ADD_FAILURE() << msg.str();
    }
    ~Bench() { EXPECT_EQ(failures, 0) << "mismatching cases in all"; }
};

std::string describe(const char* shape, int x0, int y0, int x1, int y1, int w, int form, int radius, bool inside) {
    std::ostringstream s;
    s << shape << " (" << x0 << ',' << y0 << ")-(" << x1 << ',' << y1 << ") pen " << w << " form " << form
      << " radius " << radius << " inside " << inside;
    return s.str();
}

// Box sizes: the degenerate ones and a spread of odd and even sides.
const int kSides[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 12, 16, 21};
// Top-left positions for a box of bw × bh: inside the image; hanging off the
// left/top edge by one, two and several pixels (where trunc and floor of the
// rows and columns differ right at the image's first row and column); off the
// bottom-left; and ending just above and left of the image, reached only by wide pens.
std::vector<std::array<int, 2>> origins(int bw, int bh) {
    return {{6, 5}, {-1, -1}, {-2, -1}, {-1, -2}, {3, -1}, {-1, 3}, {-4, -3}, {-9, 30}, {-bw, -bh}, {3, -bh}, {-bw, 3},
            {-bw + 1, 3}};
}

} // namespace

// ---- the pen shape mask ----

TEST(CanvasReference, PenMaskAllFormsAndWidths) {
    for (int form = 0; form <= 5; ++form)
        for (int w = 1; w <= 32; ++w) {
            Plane engine;
            ASSERT_TRUE(DrawingState::buildPenMask(w, form, engine));
            EXPECT_EQ(engine, ref::penMask(w, form)) << "width " << w << " form " << form;
        }
    // The reference itself against the documented examples of the round rule.
    EXPECT_EQ(ref::penMask(2, 0), (std::vector<std::uint8_t>{1, 1, 1, 1}));
    EXPECT_EQ(ref::penMask(4, 0), (std::vector<std::uint8_t>{0, 1, 1, 0, 1, 1, 1, 1, 1, 1, 1, 1, 0, 1, 1, 0}));
    const auto m7 = ref::penMask(7, 0);
    std::vector<int> columns;
    for (int row = 0; row < 7; ++row) {
        int n = 0;
        for (int col = 0; col < 7; ++col) n += m7[std::size_t(row) * 7 + col];
        columns.push_back(n);
    }
    EXPECT_EQ(columns, (std::vector<int>{3, 5, 7, 7, 7, 5, 3}));
}

// ---- pen stamps and pen lines ----

TEST(CanvasReference, PenStampsAndLinesAllPens) {
    Bench b;
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> px(-6, kW + 5), py(-6, kH + 5), near(-4, 4);
    for (int w = 1; w <= 7; ++w)
        for (int form = 0; form <= 3; ++form) {
            b.pen(w, form);
            for (int k = 0; k < 60; ++k) {
                const int x1 = px(rng), y1 = py(rng);
                // Long lines, short ones and one-point lines.
                const int x2 = k % 3 == 0 ? px(rng) : k % 3 == 1 ? x1 + near(rng) : x1;
                const int y2 = k % 3 == 0 ? py(rng) : k % 3 == 1 ? y1 + near(rng) : y1;
                for (bool first : {false, true}) {
                    b.start();
                    b.c.view->penLine(x1, y1, x2, y2, first, false);
                    b.r.line(x1, y1, x2, y2, first);
                    std::ostringstream s;
                    s << "line (" << x1 << ',' << y1 << ")-(" << x2 << ',' << y2 << ") first " << first << " pen " << w
                      << " form " << form;
                    b.check(s.str());
                }
                b.start();
                b.c.view->penStamp(x1, y1);
                b.r.stamp(x1, y1);
                b.check("stamp");
            }
        }
}

TEST(CanvasReference, LineStepsAsDocumented) {
    ref::Painter r(8, 4);
    r.line(0, 0, 5, 2, true);
    EXPECT_EQ(pictureOf(r.pixels, 8, 4), art({"##......", "..##....", "....##..", "........"}));
    EXPECT_EQ(r.change, (ref::Rect{0, 0, 5, 2}));
}

// ---- rectangle and ellipse outlines ----

TEST(CanvasReference, RectangleOutlines) {
    Bench b;
    for (int w = 1; w <= 7; ++w)
        for (int form = 0; form <= 3; ++form) {
            b.pen(w, form);
            b.c.options.pen_box_circle = 0;
            for (int radius = 0; radius <= 10; ++radius) {
                b.c.options.pen_box_circle = std::uint8_t(radius);
                for (bool inside : {false, true}) {
                    b.c.options.enable_inside = inside;
                    for (int bw : kSides)
                        for (int bh : kSides)
                            for (const auto& o : origins(bw, bh)) {
                                // Dragged from the bottom-right to the top-left half the time.
                                const bool back = (bw + bh) % 2 == 1;
                                const int x0 = back ? o[0] + bw - 1 : o[0], x1 = back ? o[0] : o[0] + bw - 1;
                                const int y0 = back ? o[1] + bh - 1 : o[1], y1 = back ? o[1] : o[1] + bh - 1;
                                b.start();
                                b.c.view->drawBox(x0, y0, x1, y1);
                                b.r.box(x0, y0, x1, y1, radius, inside);
                                b.check(describe("box", x0, y0, x1, y1, w, form, radius, inside));
                            }
                }
            }
        }
}

TEST(CanvasReference, EllipseOutlines) {
    Bench b;
    for (int w = 1; w <= 7; ++w)
        for (int form = 0; form <= 3; ++form) {
            b.pen(w, form);
            for (bool inside : {false, true}) {
                b.c.options.enable_inside = inside;
                for (int bw : kSides)
                    for (int bh : kSides)
                        for (const auto& o : origins(bw, bh)) {
                            const bool back = (bw * 3 + bh) % 2 == 1;
                            const int x0 = back ? o[0] + bw - 1 : o[0], x1 = back ? o[0] : o[0] + bw - 1;
                            const int y0 = o[1], y1 = o[1] + bh - 1;
                            b.start();
                            b.c.view->drawEllipse(x0, y0, x1, y1);
                            b.r.ellipse(x0, y0, x1, y1, inside);
                            b.check(describe("ellipse", x0, y0, x1, y1, w, form, 0, inside));
                        }
            }
        }
}

// ---- filled shapes (pen width ignored, inside ignored) ----

TEST(CanvasReference, FilledRectanglesAndEllipses) {
    Bench b;
    for (int w : {1, 4}) {
        b.pen(w, 0);
        b.c.options.enable_inside = w == 4;
        for (int radius = 0; radius <= 10; ++radius) {
            b.c.options.pen_box_circle = std::uint8_t(radius);
            for (int bw : kSides)
                for (int bh : kSides)
                    for (const auto& o : origins(bw, bh)) {
                        const int x0 = o[0] + bw - 1, x1 = o[0], y0 = o[1], y1 = o[1] + bh - 1;
                        b.start();
                        b.c.view->drawBoxFill(x0, y0, x1, y1);
                        b.r.boxFill(x0, y0, x1, y1, radius);
                        b.check(describe("filled box", x0, y0, x1, y1, w, 0, radius, w == 4));
                        if (radius == 0) {
                            b.start();
                            b.c.view->drawEllipseFill(x0, y0, x1, y1);
                            b.r.ellipseFill(x0, y0, x1, y1);
                            b.check(describe("filled ellipse", x0, y0, x1, y1, w, 0, 0, w == 4));
                        }
                    }
        }
    }
}

TEST(CanvasReference, FillsFollowThePatternAndTheDrawEnableMask) {
    Bench b;
    b.c.options.pen_pattern = 5;
    Plane& enable = b.c.view->drawEnableMask();
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) enable[std::size_t(y) * kW + x] = (x * 7 + y * 3) % 5 != 0;
    b.r.writable = [&](int x, int y) {
        return b.c.state.patternPasses(x, y) && enable[std::size_t(y) * kW + x] != 0;
    };
    for (int radius : {0, 3}) {
        b.c.options.pen_box_circle = std::uint8_t(radius);
        b.start();
        b.c.view->drawBoxFill(2, 3, 30, 25);
        b.r.boxFill(2, 3, 30, 25, radius);
        b.check("patterned filled box");
        b.start();
        b.c.view->drawEllipseFill(2, 3, 30, 25);
        b.r.ellipseFill(2, 3, 30, 25);
        b.check("patterned filled ellipse");
        b.pen(3, 1);
        b.start();
        b.c.view->drawBox(2, 3, 30, 25);
        b.r.box(2, 3, 30, 25, radius, false);
        b.check("patterned box");
    }
}

// ---- Bezier curves ----

TEST(CanvasReference, BezierCurvesOverRandomPoints) {
    Bench b;
    std::mt19937 rng(2024);
    std::uniform_int_distribution<int> px(-8, kW + 7), py(-8, kH + 7), count(3, 6), prec(2, 100), pen(1, 7),
        form(0, 3);
    for (int k = 0; k < 3000; ++k) {
        const int n = count(rng);
        std::vector<std::array<int, 2>> pts;
        std::vector<ref::Painter::Point> rp;
        for (int j = 0; j < n; ++j) {
            pts.push_back({px(rng), py(rng)});
            rp.push_back({pts.back()[0], pts.back()[1]});
        }
        // Some curves on lattice points whose sums land exactly on whole pixels.
        if (k % 5 == 0)
            for (std::size_t j = 0; j < pts.size(); ++j) {
                pts[j] = {int(j) * 10, 20};
                rp[j] = {int(j) * 10, 20};
            }
        const int precision = k % 50 == 0 ? k % 3 : prec(rng);  // 0 and 1 behave as 2
        const int w = pen(rng), f = form(rng);
        b.pen(w, f);
        b.c.options.pen_bezier_precision = precision;
        b.start();
        b.c.view->drawBezier(pts);
        b.r.bezier(rp, precision);
        std::ostringstream s;
        s << "bezier precision " << precision << " pen " << w << " form " << f << " points";
        for (const auto& p : pts) s << " (" << p[0] << ',' << p[1] << ')';
        b.check(s.str());
    }
    // All control points on one pixel: every step gives the same point.
    b.pen(3, 1);
    b.c.options.pen_bezier_precision = 10;
    b.start();
    b.c.view->drawBezier({{5, 5}, {5, 5}, {5, 5}});
    b.r.bezier({{5, 5}, {5, 5}, {5, 5}}, 10);
    b.check("bezier on one pixel");
}

// ---- square, radius and edit-unit rules of the shape tools, through the mouse ----

TEST(CanvasReference, CornerRulesOfDraggedShapes) {
    Bench b;
    const std::array<int, 2> anchors[] = {{20, 18}, {3, 4}, {16, 16}, {23, 15}};
    int failures = 0;
    for (int mode = 0; mode < 8; ++mode) {
        ref::CornerRules rules;
        rules.square = mode & 1;
        rules.radius = mode & 2;
        rules.editUnit = mode & 4;
        rules.unitW = 8;
        rules.unitH = 5;
        b.c.options.enable_square = rules.square;
        b.c.options.enable_radius = rules.radius;
        b.c.options.enable_edit_unit = rules.editUnit;
        b.c.options.enable_eunit_same_grid = false;
        b.c.options.eux = rules.unitW;
        b.c.options.euy = rules.unitH;
        for (const auto& a : anchors)
            for (int dx = -9; dx <= 9; dx += 3)
                for (int dy = -7; dy <= 7; dy += 2) {
                    int x0 = a[0], y0 = a[1], x1 = a[0] + dx, y1 = a[1] + dy;
                    if (x1 == x0 && y1 == y0) continue;  // a move is needed
                    b.start();
                    b.c.state.tool = ID_BOXFILL;
                    b.c.view->leftButtonDown(x0, y0, kModLeftButton);
                    b.c.view->mouseMove(x1, y1, kModLeftButton);
                    // The preview, before the release clips anything.
                    const Plane engine = b.c.view->editPlane();
                    b.c.view->leftButtonUp(x1, y1, 0);
                    std::ostringstream s;
                    s << "mode square " << rules.square << " radius " << rules.radius << " unit " << rules.editUnit
                      << " anchor (" << x0 << ',' << y0 << ") pointer (" << x1 << ',' << y1 << ")";
                    ref::applyCornerRules(rules, x0, y0, x1, y1);
                    b.r.boxFill(x0, y0, x1, y1, 0);
                    s << " -> (" << x0 << ',' << y0 << ")-(" << x1 << ',' << y1 << ")";
                    if (!std::equal(engine.begin(), engine.end(), b.r.pixels.begin()) && ++failures <= 4)
                        ADD_FAILURE() << s.str() << "\nengine:\n"
                                      << pictureOf(engine, kW, kH) << "reference:\n"
                                      << pictureOf(b.r.pixels, kW, kH);
                    // Commit the stroke away so the next case starts from a clear base.
                    std::fill(b.c.view->editPlane().begin(), b.c.view->editPlane().end(), 0);
                    b.c.view->commit(CanvasRect{0, 0, kW - 1, kH - 1});
                }
    }
    EXPECT_EQ(failures, 0);
}
