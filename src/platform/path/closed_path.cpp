/** @file closed_path.cpp Closed paths. */
#include "platform/path/closed_path.h"

#include <algorithm>
#include <cmath>

namespace quill::path {

// Stores a closed polyline with the running distance at each point and answers queries by distance
// along it. The constructor also cuts the length into 2n equal slices, each holding the segment at
// its start, so PointAtDistance() can jump close and walk a little. For a unit square the
// distances are 0, 1, 2, 3, 4 and the slices 0, 0, 1, 1, 2, 2, 3, 3. Smooth() only produces denser
// points for the same constructor. A path without length gets no slices, so lookups must return
// before using them.
ClosedPath::ClosedPath(std::vector<Vec2> points, float z) : points_(std::move(points)), z_(z) {
    const size_t n = points_.size();
    cumulative_.assign(n + 1, 0.0);
    double total = 0.0;
    for (size_t i = 0; i < n; ++i) {
        cumulative_[i] = total;
        total += engine::Length(points_[(i + 1) % n] - points_[i]);
    }
    if (n > 0) cumulative_[n] = total;
    length_ = static_cast<float>(total);
    if (n > 1 && total > 0.0) {
        slices_.resize(2 * n);
        size_t seg = 0;
        for (size_t k = 0; k < slices_.size(); ++k) {
            const double at = total * static_cast<double>(k) / static_cast<double>(slices_.size());
            while (seg + 1 < n && cumulative_[seg + 1] <= at) ++seg;
            slices_[k] = static_cast<uint32_t>(seg);
        }
    }
}

// Runs a Catmull-Rom curve through the control points, with neighbours wrapping round the ends.
// Fewer than three points, or no samples, keeps the input as a plain polyline.
ClosedPath ClosedPath::Smooth(const std::vector<Vec2>& cp, int samplesPerSpan, float z) {
    const size_t n = cp.size();
    if (n < 3 || samplesPerSpan < 1) return ClosedPath(cp, z);
    std::vector<Vec2> out;
    out.reserve(n * static_cast<size_t>(samplesPerSpan));
    for (size_t i = 0; i < n; ++i) {
        const Vec2 p0 = cp[(i + n - 1) % n], p1 = cp[i], p2 = cp[(i + 1) % n], p3 = cp[(i + 2) % n];
        // t stops short of 1 because that point is the next span's t = 0; emitting both would
        // double it.
        for (int s = 0; s < samplesPerSpan; ++s) {
            const float t = static_cast<float>(s) / static_cast<float>(samplesPerSpan);
            const float t2 = t * t, t3 = t2 * t;
            auto axis = [&](float a0, float a1, float a2, float a3) {
                return 0.5f * ((2 * a1) + (-a0 + a2) * t + (2 * a0 - 5 * a1 + 4 * a2 - a3) * t2 +
                               (-a0 + 3 * a1 - 3 * a2 + a3) * t3);
            };
            out.push_back({axis(p0.x, p1.x, p2.x, p3.x), axis(p0.y, p1.y, p2.y, p3.y)});
        }
    }
    return ClosedPath(std::move(out), z);
}

// Brings any distance into [0, length): on a path of length 4, -1 becomes 3 and 9 becomes 1.
// Non-finite input gives 0.
double ClosedPath::Wrap(double distance) const {
    if (length_ <= 0.0f || !std::isfinite(distance)) return 0.0;
    const double length = cumulative_.back();
    if (distance >= 0.0 && distance < length) return distance;  // the usual case: no division
    double d = distance - engine::FloorFast(distance / length) * length;
    if (d < 0.0) d += length;
    // Adding the length to a tiny negative remainder can round to the length itself, which is the
    // start again.
    if (d >= length) d = 0.0;
    return d;
}

Vec3 ClosedPath::PointAtDistance(double distance) const {
    const size_t n = points_.size();
    if (n == 0) return {0.0f, 0.0f, z_};
    if (n == 1 || length_ <= 0.0f) return {points_[0].x, points_[0].y, z_};
    const double d = Wrap(distance);
    // Start at the slice's first segment and walk the few that begin within it.
    size_t slice = static_cast<size_t>(d / cumulative_[n] * static_cast<double>(slices_.size()));
    // The division can round up to one past the last slice even though d is below the length.
    if (slice >= slices_.size()) slice = slices_.size() - 1;
    size_t i = slices_[slice];
    while (i > 0 && cumulative_[i] > d) --i;  // the slice index may round up at its edge
    while (i + 1 < n && cumulative_[i + 1] <= d) ++i;
    const double segLen = cumulative_[i + 1] - cumulative_[i];
    // Repeated points make segments of zero length, which must not be divided by.
    const float t = segLen > 0.0 ? static_cast<float>((d - cumulative_[i]) / segLen) : 0.0f;
    const Vec2 a = points_[i], b = points_[(i + 1) % n];
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, z_};
}

// Projects p onto every segment, clamps to its ends and keeps the nearest; a tie keeps the earlier
// segment, and an empty path gives 0.
double ClosedPath::DistanceOfClosestPoint(Vec2 p) const {
    const size_t n = points_.size();
    double best = 0.0;
    // Negative means no candidate yet, as squared distances cannot be.
    float bestD2 = -1.0f;
    for (size_t i = 0; i < n; ++i) {
        const Vec2 a = points_[i], b = points_[(i + 1) % n];
        const Vec2 ab = b - a;
        const float len2 = ab.x * ab.x + ab.y * ab.y;
        float t = len2 > 0.0f ? ((p.x - a.x) * ab.x + (p.y - a.y) * ab.y) / len2 : 0.0f;
        t = std::clamp(t, 0.0f, 1.0f);
        const Vec2 q = a + ab * t;
        const float d2 = engine::DistanceSquared(p, q);
        if (bestD2 < 0.0f || d2 < bestD2) {
            bestD2 = d2;
            best = cumulative_[i] + (cumulative_[i + 1] - cumulative_[i]) * t;
        }
    }
    return best;
}

}  // namespace quill::path
