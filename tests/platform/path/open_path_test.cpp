/** @file open_path_test.cpp Open paths: the point at a fraction, held at both ends. */
#include "platform/path/open_path.h"

#include <gtest/gtest.h>

#include <limits>

namespace quill::path {
namespace {

// Checks open paths, where a fraction of the length picks the point and values outside 0 to 1 are
// held at the nearer end instead of wrapping. A bend with unequal sides shows that the fraction
// follows length, not the number of points.
TEST(OpenPathTest, PointAtFractionRunsFromStartToEndAndStopsThere) {
    const OpenPath bend({{0, 0}, {3, 0}, {3, 1}});  // 3 across, 1 up: length 4
    EXPECT_FLOAT_EQ(bend.Length(), 4.0f);
    struct Case {
        double fraction;
        float x, y;
    };
    // 0.875 of 4 is 3.5: the first side uses 3, and the remaining 0.5 leads up to (3, 0.5).
    // Not-a-number counts as the start.
    const Case cases[] = {
        {0, 0, 0},        {0.25, 1, 0}, {0.75, 3, 0}, {0.875, 3, 0.5},
        {1, 3, 1},        {1.5, 3, 1},  {-0.5, 0, 0}, {std::numeric_limits<double>::quiet_NaN(), 0, 0},
        {0.98, 3, 0.92f},
    };
    for (const auto& c : cases) {
        const Vec3 p = bend.PointAtFraction(c.fraction);
        EXPECT_NEAR(p.x, c.x, 1e-4) << c.fraction;
        EXPECT_NEAR(p.y, c.y, 1e-4) << c.fraction;
    }
}

TEST(OpenPathTest, EmptyAndSinglePointPathsGiveAPointWithoutFailing) {
    EXPECT_TRUE(OpenPath().Empty());
    EXPECT_EQ(OpenPath().PointAtFraction(0.5).x, 0.0f);
    const OpenPath dot({{2, 5}});
    EXPECT_EQ(dot.Length(), 0.0f);
    EXPECT_EQ(dot.PointAtFraction(0.7).y, 5.0f);
    // The repeated point adds no length, so half of the total 2 is 1 along the last side, at (1,
    // 2).
    const OpenPath repeated({{1, 1}, {1, 1}, {1, 3}});  // a zero-length first segment
    EXPECT_NEAR(repeated.PointAtFraction(0.5).y, 2.0f, 1e-5);
}

}  // namespace
}  // namespace quill::path
