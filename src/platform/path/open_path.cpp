/** @file open_path.cpp Open paths. */
#include "platform/path/open_path.h"

#include <algorithm>
#include <cmath>

namespace quill::path {

// Walks the points once to build a table of running distances, so that a fraction of the length
// can later be found by binary search and interpolated within one segment. The table has one entry
// per point, and the look-up relies on this: an index found in it is used directly on the points.
// The sum is kept in double, and only the reported length is narrowed to float.
OpenPath::OpenPath(std::vector<Vec2> points, float z) : points_(std::move(points)), z_(z) {
    cumulative_.assign(points_.size(), 0.0);
    double total = 0.0;
    for (size_t i = 1; i < points_.size(); ++i) {
        total += engine::Length(points_[i] - points_[i - 1]);
        cumulative_[i] = total;
    }
    length_ = static_cast<float>(total);
}

Vec3 OpenPath::PointAtFraction(double fraction) const {
    if (points_.empty()) return {0.0f, 0.0f, z_};
    const double total = cumulative_.back();
    if (!(fraction > 0.0) || total <= 0.0) return {points_.front().x, points_.front().y, z_};  // also NaN
    if (fraction >= 1.0) return {points_.back().x, points_.back().y, z_};
    // For points (0,0), (3,0), (3,4) the table is 0, 3, 7. Fraction 0.5 gives 3.5, the segment
    // ending at index 2, t = 0.5 / 4 = 0.125 and the point (3, 0.5).
    const double at = fraction * total;
    // The segment that holds the distance: the first point at or beyond it ends it.
    const auto it = std::lower_bound(cumulative_.begin() + 1, cumulative_.end(), at);
    const size_t end = static_cast<size_t>(it - cumulative_.begin());
    const double span = cumulative_[end] - cumulative_[end - 1];
    const float t = span > 0.0 ? static_cast<float>((at - cumulative_[end - 1]) / span) : 0.0f;
    const Vec2 a = points_[end - 1], b = points_[end];
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, z_};
}

}  // namespace quill::path
