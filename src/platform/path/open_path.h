/** @file open_path.h An open path: a route with a start and an end, and the point at any travelled fraction.
 */
#pragma once

#include <vector>

#include "platform/engine/math.h"

namespace quill::path {

using engine::Vec2;
using engine::Vec3;

/**
 * A polyline from its first point to its last, in the coordinates of whatever it is drawn in.
 * Unlike a closed path it does not wrap: fractions below 0 give the start, above 1 the end.
 */
class OpenPath {
  public:
    OpenPath() = default;
    explicit OpenPath(std::vector<Vec2> points, float z = 0.0f);

    float Length() const { return length_; }
    bool Empty() const { return points_.empty(); }
    /** The point at a fraction of the length, clamped to the ends; the origin for an empty path. */
    Vec3 PointAtFraction(double fraction) const;
    const std::vector<Vec2>& Points() const { return points_; }

  private:
    std::vector<Vec2> points_;
    std::vector<double> cumulative_;  // distance at point i; back() == length
    float length_ = 0.0f;
    float z_ = 0.0f;
};

}  // namespace quill::path
