/** @file closed_path.h A closed path: its length, and the point at any travelled distance, wrapping round. */
#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/math.h"

namespace quill::path {

using engine::Vec2;
using engine::Vec3;

/**
 * A closed polyline in world coordinates (the last point joins the first). Distances wrap: any
 * distance, negative or many laps long, maps onto the loop, negatives counting back from the end.
 */
class ClosedPath {
  public:
    ClosedPath() = default;
    explicit ClosedPath(std::vector<Vec2> points, float z = 0.0f);
    /** A smooth loop through the control points (centripetal-free uniform Catmull-Rom), sampled finely. */
    static ClosedPath Smooth(const std::vector<Vec2>& controlPoints, int samplesPerSpan = 12, float z = 0.0f);

    float Length() const { return length_; }
    bool Empty() const { return points_.size() < 2 || length_ <= 0.0f; }
    /** The distance folded into [0, Length). */
    double Wrap(double distance) const;
    Vec3 PointAtDistance(double distance) const;
    Vec3 PointAtFraction(double fraction) const { return PointAtDistance(fraction * length_); }
    /** The travelled distance of the point of the path closest to p. */
    double DistanceOfClosestPoint(Vec2 p) const;
    const std::vector<Vec2>& Points() const { return points_; }
    float z() const { return z_; }

  private:
    std::vector<Vec2> points_;
    std::vector<double> cumulative_;  // distance at the start of segment i; back() == length
    float length_ = 0.0f;
    float z_ = 0.0f;
    /** The segment at the start of each of equal slices of the length: a look-up starts there. */
    std::vector<uint32_t> slices_;
};

}  // namespace quill::path
