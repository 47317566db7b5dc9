#include "kelo/editing/DrawingState.h"

#include <gtest/gtest.h>

using namespace kelo;

TEST(DrawingState, ChoosingTheFillPenResetsItsStyleOnlyWhenAsked) {
    Options options;
    DrawingState state(options);
    options.pen_paint_type = 3;
    state.setTool(ID_PAINT);
    EXPECT_EQ(options.pen_paint_type, 3);

    state.setTool(ID_NORMAL_PEN);
    options.m_bResetPaintStyleAtSelectPaintPen = true;
    state.setTool(ID_PAINT);
    EXPECT_EQ(options.pen_paint_type, 0);
    options.pen_paint_type = 2;
    state.setTool(ID_PAINT);  // already the fill pen: nothing is chosen anew
    EXPECT_EQ(options.pen_paint_type, 2);
}
