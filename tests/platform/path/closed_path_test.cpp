/** @file closed_path_test.cpp Closed paths: length and the point at a distance, wrapping both ways. */
#include "platform/path/closed_path.h"

#include <gtest/gtest.h>

namespace quill::path {
namespace {

// Checks closed paths on a square whose points are easy to work out by hand, then on empty,
// single-point and smoothed ones. Distances are reduced to one lap before a point is looked up, so
// negative and very long ones land on the same outline.
TEST(ClosedPathTest, PointAtDistanceWrapsForwardAndBack) {
    const ClosedPath square({{0, 0}, {2, 0}, {2, 2}, {0, 2}});
    // Four sides of 2, counting the closing side from (0, 2) back to the start, give a length of
    // 8.
    EXPECT_FLOAT_EQ(square.Length(), 8.0f);
    struct Case {
        double distance;
        float x, y;
    };
    // A distance of -1 becomes 7, halfway down the closing side at (0, 1). 8003 is 1000 laps and 3
    // more, so it gives (2, 1).
    const Case cases[] = {
        {0, 0, 0}, {1, 1, 0},  {2, 2, 0},  {3, 2, 1},  {7.5, 0, 0.5},        {8, 0, 0},
        {9, 1, 0}, {-1, 0, 1}, {-8, 0, 0}, {-9, 0, 1}, {8 * 1000 + 3, 2, 1}, {-0.5, 0, 0.5},
    };
    for (const auto& c : cases) {
        const Vec3 p = square.PointAtDistance(c.distance);
        EXPECT_NEAR(p.x, c.x, 1e-4) << c.distance;
        EXPECT_NEAR(p.y, c.y, 1e-4) << c.distance;
    }
    EXPECT_NEAR(square.PointAtFraction(0.25).x, 2.0f, 1e-5);
}

TEST(ClosedPathTest, DegenerateAndSmoothPaths) {
    EXPECT_TRUE(ClosedPath().Empty());
    EXPECT_EQ(ClosedPath().PointAtDistance(3).x, 0.0f);
    const ClosedPath one({{1, 2}});
    EXPECT_EQ(one.PointAtDistance(5).y, 2.0f);
    const ClosedPath smooth = ClosedPath::Smooth({{0, 0}, {4, 0}, {4, 4}, {0, 4}}, 10);
    EXPECT_GT(smooth.Length(), 10.0f);
    EXPECT_LT(smooth.Length(), 18.0f);  // rounds the corners, bulging a little
    // The four corners are symmetric, so the second one lies a quarter of the way round.
    EXPECT_NEAR(smooth.DistanceOfClosestPoint({4, 0}), smooth.Length() * 0.25, 0.05);
    EXPECT_EQ(smooth.Wrap(std::nan("")), 0.0);
}

}  // namespace
}  // namespace quill::path
