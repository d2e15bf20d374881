/*
 * Checks that a rectangle given as a corner, a width and a height counts its own edges as part of
 * it, for points and for other rectangles alike.
 */
#include <gtest/gtest.h>

#include "engine/geometry.hpp"

using eng::Rect;
using eng::Vec2;

TEST(Rect, ContainsIsClosed) {
    const Rect r{10, 20, 30, 40};
    struct Case { Vec2 p; bool inside; };
    // The rectangle spans x from 10 to 40 and y from 20 to 60: three corners and an inner point
    // are in, and the last four each miss one side by 0.01.
    const Case cases[] = {
        {{10, 20}, true}, {{40, 60}, true}, {{25, 40}, true}, {{40, 20}, true},
        {{9.99f, 30}, false}, {{40.01f, 30}, false}, {{20, 60.01f}, false}, {{20, 19.99f}, false},
    };
    for (const auto& c : cases) EXPECT_EQ(r.contains(c.p), c.inside) << c.p.x << "," << c.p.y;
}

TEST(Rect, IntersectsIsClosedAndSymmetric) {
    const Rect a{0, 0, 10, 10};
    struct Case { Rect b; bool meet; };
    const Case cases[] = {
        {{10, 0, 5, 5}, true},     // shares the right edge
        {{0, 10, 5, 5}, true},     // shares the top edge
        {{10, 10, 5, 5}, true},    // shares one corner
        {{2, 2, 2, 2}, true},      // inside
        {{-5, -5, 30, 30}, true},  // around
        {{10.01f, 0, 5, 5}, false},
        {{0, -5.01f, 5, 5}, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(a.intersects(c.b), c.meet) << c.b.x << "," << c.b.y;
        EXPECT_EQ(c.b.intersects(a), c.meet);
    }
}
