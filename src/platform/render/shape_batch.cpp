/** @file shape_batch.cpp Triangulation of feathered shapes. */
#include "platform/render/shape_batch.h"

#include <algorithm>
#include <cmath>

namespace quill::render {
namespace {

// Turns outlines into triangles in screen pixels, their edges softened by strips of vertices whose
// alpha falls to zero. The methods append to one shared pair of lists, vertices and indices, so
// any number of shapes goes to SDL_RenderGeometry in one call, later ones over earlier ones.
// Indices count from the start of the whole batch, which is why a shape notes the vertex count
// before it adds its own. The free functions at the end make, cut and measure the outlines that
// are passed in.
constexpr float kPi = 3.14159265358979f;

// A vector too short to have a direction gives zero rather than a division by almost nothing, so a
// repeated point merely adds no offset.
Vec2 Normalized(Vec2 v) {
    const float len = std::sqrt(v.x * v.x + v.y * v.y);
    return len > 1e-6f ? Vec2{v.x / len, v.y / len} : Vec2{0.0f, 0.0f};
}
float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
float Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }

// Shoelace sum: positive for an outline that runs right along its top and then down, as (0,0),
// (1,0), (1,1), (0,1) does with an area of 1.
float SignedArea(const std::vector<Vec2>& p) {
    float a = 0.0f;
    for (size_t i = 0, n = p.size(); i < n; ++i) a += Cross(p[i], p[(i + 1) % n]);
    return a * 0.5f;
}

// Keeps the colour channels, so that across a feather only the alpha changes and the edge does not
// darken.
Color Transparent(Color c) { return {c.r, c.g, c.b, 0}; }

}  // namespace

int ShapeBatch::Add(Vec2 p, Color c) {
    vertices_.push_back({{p.x, p.y}, {c.r, c.g, c.b, c.a}, {0.0f, 0.0f}});
    return static_cast<int>(vertices_.size()) - 1;
}

void ShapeBatch::FillConvex(const std::vector<Vec2>& points, Color color) {
    const size_t n = points.size();
    if (n < 3 || color.a == 0) return;
    // Outward offsets per corner: the mitred average of the two edge normals.
    const float orient = SignedArea(points) >= 0.0f ? 1.0f : -1.0f;
    // Corner i owns two vertices: the solid one at base + 2i and the transparent one at base + 2i
    // + 1.
    const int base = static_cast<int>(vertices_.size());
    for (size_t i = 0; i < n; ++i) {
        const Vec2 prev = points[(i + n - 1) % n], cur = points[i], next = points[(i + 1) % n];
        const Vec2 e0 = Normalized(cur - prev), e1 = Normalized(next - cur);
        // For counter-clockwise winding in y-down pixels the outward normal is (e.y, -e.x) scaled by orient.
        const Vec2 n0{e0.y * orient, -e0.x * orient}, n1{e1.y * orient, -e1.x * orient};
        Vec2 m = Normalized(n0 + n1);
        // k is the cosine of half the turn; dividing by it keeps the feather's edges half a pixel
        // from both sides. At a right angle k is 0.707 and the offset 0.707 long, half a pixel
        // each way. The floor of 0.25 stops a needle-sharp corner's offset at 2 pixels.
        float k = Dot(m, n0);
        if (k < 0.25f) k = 0.25f;
        m = m * (0.5f * kFeather / k);
        Add(cur - m, color);
        Add(cur + m, Transparent(color));
    }
    // A fan from the first solid vertex, which covers the inside only because the outline is
    // convex.
    for (size_t i = 1; i + 1 < n; ++i) {
        indices_.push_back(base);
        indices_.push_back(base + static_cast<int>(2 * i));
        indices_.push_back(base + static_cast<int>(2 * (i + 1)));
    }
    for (size_t i = 0; i < n; ++i) {
        const int a = base + static_cast<int>(2 * i), b = base + static_cast<int>(2 * ((i + 1) % n));
        indices_.insert(indices_.end(), {a, a + 1, b + 1, a, b + 1, b});
    }
}

void ShapeBatch::FillBand(const std::vector<Vec2>& outer, const std::vector<Vec2>& inner, Color color) {
    const size_t n = std::min(outer.size(), inner.size());
    if (n < 3 || color.a == 0) return;
    const int base = static_cast<int>(vertices_.size());
    // Four vertices a point, from outside in: clear, solid, solid, clear. The fade follows the
    // line between the paired points, so point i of both outlines must lie in the same direction
    // from the middle.
    for (size_t i = 0; i < n; ++i) {
        const Vec2 d = Normalized(outer[i] - inner[i]) * (0.5f * kFeather);
        Add(outer[i] + d, Transparent(color));
        Add(outer[i] - d, color);
        Add(inner[i] + d, color);
        Add(inner[i] - d, Transparent(color));
    }
    for (size_t i = 0; i < n; ++i) {
        const int a = base + static_cast<int>(4 * i), b = base + static_cast<int>(4 * ((i + 1) % n));
        for (int row = 0; row < 3; ++row)
            indices_.insert(indices_.end(),
                            {a + row, a + row + 1, b + row + 1, a + row, b + row + 1, b + row});
    }
}

// Lays a four-vertex cross-section at each point and joins the sections with strips. Where a turn
// is too sharp for one shared section, the point gets two, and a disc fills the gap between them.
void ShapeBatch::Stroke(const std::vector<Vec2>& points, float width, bool closed, Color color) {
    if (color.a == 0) return;
    // Repeated points have no direction (a closed outline may also end where it starts).
    std::vector<Vec2> p;
    p.reserve(points.size());
    auto apart = [](Vec2 a, Vec2 b) { return std::fabs(a.x - b.x) + std::fabs(a.y - b.y) > 1e-3f; };
    for (const Vec2& v : points)
        if (p.empty() || apart(v, p.back())) p.push_back(v);
    if (closed && p.size() > 1 && !apart(p.front(), p.back())) p.pop_back();
    const size_t n = p.size();
    // At least half a pixel, so the solid rows never cross: at that least value they meet in the
    // middle and the line is just its two feathers.
    const float half = std::max(width * 0.5f, 0.5f);
    if (n < 2) {
        if (n == 1) FillConvex(EllipsePoints(p[0], {half, half}), color);
        return;
    }
    // Closing a line of two points would draw its one segment twice.
    if (n < 3) closed = false;
    // A width of 4 gives rows at 2.5, 1.5, -1.5 and -2.5.
    const float offsets[4] = {half + 0.5f * kFeather, half - 0.5f * kFeather, -(half - 0.5f * kFeather),
                              -(half + 0.5f * kFeather)};
    // A cross-section of the stroke at c: four points along m (the edge fades out over the outer two).
    auto section = [&](Vec2 c, Vec2 m) {
        const int base = static_cast<int>(vertices_.size());
        for (int row = 0; row < 4; ++row)
            Add(c + m * offsets[row], (row == 0 || row == 3) ? Transparent(color) : color);
        return base;
    };
    auto direction = [&](size_t s) { return Normalized(p[(s + 1) % n] - p[s]); };
    auto length = [&](size_t s) {
        const Vec2 d = p[(s + 1) % n] - p[s];
        return std::sqrt(d.x * d.x + d.y * d.y);
    };
    auto normal = [](Vec2 t) { return Vec2{-t.y, t.x}; };
    auto cap = [&](Vec2 c) { FillConvex(EllipsePoints(c, {half, half}), color); };
    // A mitre's corner stands out of a round join by (1 / cos(turn / 2) - 1) of the half width: a fiftieth of
    // it at 30 degrees.
    const float gentlest = std::cos(30.0f * kPi / 180.0f);
    std::vector<int> in(n, -1),
        out(n, -1);  // each point's sections: the segment before it ends, after starts
    // Discs put their own vertices between the sections, so each section's first index is stored
    // rather than worked out from i.
    for (size_t i = 0; i < n; ++i) {
        const bool hasIn = closed || i > 0, hasOut = closed || i + 1 < n;
        if (!hasIn || !hasOut) {
            const Vec2 t = direction(hasOut ? i : i - 1);
            (hasOut ? out : in)[i] = section(p[i], normal(t));
            cap(p[i]);
            continue;
        }
        const size_t before = (i + n - 1) % n;
        const Vec2 n0 = normal(direction(before)), n1 = normal(direction(i));
        // The cosine of the turn, as both normals have length one. The square root below is then
        // the tangent of half the turn: for 30 degrees about 0.27, so a width of 4 reaches 0.67
        // pixels along each segment, and both must be at least 1.34 long.
        const float turn = Dot(n0, n1);
        // The inner corner must stay within both segments' halves, or the strip folds over itself.
        const float inner =
            (half + 0.5f * kFeather) * std::sqrt(std::max(0.0f, (1.0f - turn) / (1.0f + turn)));
        if (turn >= gentlest && inner <= 0.5f * std::min(length(before), length(i))) {
            const Vec2 m = Normalized(n0 + n1);
            // Lengthened so that the rows keep their distance measured square to the segments, and
            // the stroke its width through the turn.
            in[i] = out[i] = section(p[i], m * (1.0f / Dot(m, n0)));
        } else {
            in[i] = section(p[i], n0);
            out[i] = section(p[i], n1);
            cap(p[i]);
        }
    }
    const size_t segments = closed ? n : n - 1;
    for (size_t s = 0; s < segments; ++s) {
        // A segment runs from the section leaving its first point to the one arriving at its
        // second; at a mitred point these are the same section.
        const int a = out[s], b = in[(s + 1) % n];
        for (int row = 0; row < 3; ++row)
            indices_.insert(indices_.end(),
                            {a + row, a + row + 1, b + row + 1, a + row, b + row + 1, b + row});
    }
}

// The solid part reaches the rim itself and the feather lies wholly outside it. The rim is not
// joined up here: for a whole turn its last point must repeat the first.
void ShapeBatch::Fan(Vec2 center, const std::vector<Vec2>& rim, Color color, bool wholeTurn) {
    if (rim.size() < 2 || color.a == 0) return;
    const int c = Add(center, color);
    for (const Vec2& p : rim) Add(p, color);
    const int count = static_cast<int>(rim.size());
    for (int i = 0; i + 1 < count; ++i) indices_.insert(indices_.end(), {c, c + 1 + i, c + 2 + i});
    // The rim fades outward from the centre; an open wedge also fades across its two straight sides.
    const int outer = static_cast<int>(vertices_.size());
    for (const Vec2& p : rim) Add(p + Normalized(p - center) * kFeather, Transparent(color));
    for (int i = 0; i + 1 < count; ++i)
        indices_.insert(indices_.end(),
                        {c + 1 + i, outer + i, outer + i + 1, c + 1 + i, outer + i + 1, c + 2 + i});
    if (wholeTurn) return;
    // Uses vertices of its own, since the fade here runs square to the side and not along the
    // radius.
    auto side = [&](Vec2 tip, float sign) {
        const Vec2 d = Normalized(tip - center);
        const Vec2 off = Vec2{-d.y, d.x} * (sign * kFeather);
        const int a = Add(center, color), b = Add(tip, color);
        const int a2 = Add(center + off, Transparent(color)), b2 = Add(tip + off, Transparent(color));
        indices_.insert(indices_.end(), {a, b, b2, a, b2, a2});
    };
    // The feather goes away from the wedge: the sweep's winding tells which side that is.
    const float turn = Cross(rim[0] - center, rim[1] - center) >= 0.0f ? 1.0f : -1.0f;
    side(rim.front(), -turn);
    side(rim.back(), turn);
}

// Only the copied vertices are moved, and their indices are raised by the count already here.
void ShapeBatch::Append(const ShapeBatch& other, Vec2 offset) {
    const int base = static_cast<int>(vertices_.size());
    vertices_.insert(vertices_.end(), other.vertices_.begin(), other.vertices_.end());
    if (offset.x != 0.0f || offset.y != 0.0f)
        for (auto v = vertices_.begin() + base; v != vertices_.end(); ++v) {
            v->position.x += offset.x;
            v->position.y += offset.y;
        }
    indices_.reserve(indices_.size() + other.indices_.size());
    for (int i : other.indices_) indices_.push_back(base + i);
}

// Works on the whole batch, so it belongs once, after the last shape: a second call would multiply
// by alpha again.
void ShapeBatch::Premultiply() {
    for (SDL_Vertex& v : vertices_) {
        const Color c = Color{v.color.r, v.color.g, v.color.b, v.color.a}.Premultiplied();
        v.color = {c.r, c.g, c.b, c.a};
    }
}

// The count is of triangles handed over, whatever SDL returns.
int ShapeBatch::Draw(SDL_Renderer* renderer) const {
    if (indices_.empty()) return 0;
    SDL_RenderGeometry(renderer, nullptr, vertices_.data(), static_cast<int>(vertices_.size()),
                       indices_.data(), static_cast<int>(indices_.size()));
    return static_cast<int>(indices_.size() / 3);
}

int ShapeBatch::Flush(SDL_Renderer* renderer) {
    const int drawn = Draw(renderer);
    Clear();
    return drawn;
}

void ShapeBatch::Clear() {
    vertices_.clear();
    indices_.clear();
}

std::vector<Vec2> EllipsePoints(Vec2 center, Vec2 radii) {
    const float r = std::max(std::fabs(radii.x), std::fabs(radii.y));
    // About one point every 2.5 pixels of the larger radius's circumference: a radius of 10 gives
    // 25. The first point is not repeated at the end.
    const int n = std::clamp(static_cast<int>(2.0f * kPi * r / 2.5f), 12, 160);
    std::vector<Vec2> out;
    out.reserve(n);
    for (int i = 0; i < n; ++i) {
        const float a = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(n);
        out.push_back({center.x + radii.x * std::cos(a), center.y + radii.y * std::sin(a)});
    }
    return out;
}

std::vector<Vec2> RoundedRectPoints(float x, float y, float w, float h, float radius) {
    // Needs w and h of zero or more, or the clamp's bounds would be the wrong way round.
    radius = std::clamp(radius, 0.0f, std::min(w, h) * 0.5f);
    if (radius < 0.5f) return {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}};
    // A radius of 12 gives 7 steps, so 8 points a corner and 32 in all.
    const int steps = std::clamp(static_cast<int>(radius * 0.6f), 3, 24);
    std::vector<Vec2> out;
    out.reserve(4 * (steps + 1));
    // Top right, bottom right, bottom left, top left, to match the quarter turns below, which
    // start pointing straight up.
    const Vec2 centers[4] = {{x + w - radius, y + radius},
                             {x + w - radius, y + h - radius},
                             {x + radius, y + h - radius},
                             {x + radius, y + radius}};
    for (int corner = 0; corner < 4; ++corner) {
        const float start = -0.5f * kPi + 0.5f * kPi * static_cast<float>(corner);
        for (int s = 0; s <= steps; ++s) {
            const float a = start + 0.5f * kPi * static_cast<float>(s) / static_cast<float>(steps);
            out.push_back(
                {centers[corner].x + radius * std::cos(a), centers[corner].y + radius * std::sin(a)});
        }
    }
    return out;
}

std::vector<Vec2> ClipConvex(const std::vector<Vec2>& polygon, Vec2 n, float d) {
    std::vector<Vec2> out;
    const size_t count = polygon.size();
    for (size_t i = 0; i < count; ++i) {
        const Vec2 a = polygon[i], b = polygon[(i + 1) % count];
        const float da = Dot(n, a) - d, db = Dot(n, b) - d;
        if (da <= 0.0f) out.push_back(a);
        // Strict on both sides: a corner exactly on the line is already kept above and must not be
        // added again as a crossing.
        if ((da < 0.0f && db > 0.0f) || (da > 0.0f && db < 0.0f)) {
            // With da = -1 and db = 3 the crossing is a quarter of the way from a to b.
            const float t = da / (da - db);
            out.push_back(a + (b - a) * t);
        }
    }
    return out;
}

// Solves origin + dir * t = a + e * u for each edge and takes the farthest hit ahead; with none,
// it returns the origin.
Vec2 RayExit(const std::vector<Vec2>& polygon, Vec2 origin, Vec2 dir) {
    float best = 0.0f;
    const size_t count = polygon.size();
    for (size_t i = 0; i < count; ++i) {
        const Vec2 a = polygon[i], e = polygon[(i + 1) % count] - a;
        const float denom = Cross(dir, e);
        if (std::fabs(denom) < 1e-9f) continue;
        const Vec2 ao = a - origin;
        const float t = Cross(ao, e) / denom, u = Cross(ao, dir) / denom;
        // The small slack in u keeps a ray through a corner from slipping between two edges by
        // rounding.
        if (t > best && u >= -1e-4f && u <= 1.0001f) best = t;
    }
    return origin + dir * best;
}

}  // namespace quill::render
