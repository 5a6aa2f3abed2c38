/** @file line_geometry.cpp Building and keeping the triangles of path lines. */
#include "platform/render/line_geometry.h"

#include <algorithm>
#include <vector>

#include "platform/engine/game_object.h"
#include "platform/engine/visuals.h"

namespace quill::render {

// Turns the revealed part of a path into a stroked triangle shape in screen pixels, with its
// bounds, and keeps one entry per line object. Get compares a key of everything that shapes the
// result and rebuilds only on a difference. EndFrame advances the frame count Get stamps entries
// with and erases stale ones, so a returned pointer may die there.
const LineGeometry::Triangles* LineGeometry::Get(const engine::PathLine& line, const WorldView& view,
                                                 Color color) {
    const path::ClosedPath& path = *line.path;
    const engine::Vec3 shift = line.gameObject().position();
    const Key key{&path,
                  path.Points().data(),
                  path.Points().size(),
                  path.Length(),
                  std::min(line.reveal, 1.0f),
                  std::max(line.width * view.ppu, 1.0f),
                  shift.x,
                  shift.y,
                  color,
                  view};
    Entry& entry = lines_[&line];
    entry.lastUsed = frame_;
    // An empty result is kept too and gives null again without a rebuild. With `keep` off, a
    // second request in the same frame still reuses the first one's triangles.
    if (entry.built && entry.key == key && (keep || entry.builtIn == frame_))
        return entry.triangles.shape.Empty() ? nullptr : &entry.triangles;
    entry.key = key;
    entry.built = true;
    entry.builtIn = frame_;
    entry.triangles.shape.Clear();

    // Screen points of the shown part: whole segments, then the cut one. The path is in world
    // units; the drawing's object only shifts it (a shadow sits a little below its line).
    const auto& pts = path.Points();
    const double limit = key.reveal * path.Length();
    const bool closed = key.reveal >= 1.0f;
    auto toScreen = [&](float x, float y) { return view.ToScreen(x + shift.x, y + shift.y); };
    std::vector<Vec2> shown;
    double travelled = 0.0;
    const size_t n = pts.size();
    shown.push_back(toScreen(pts[0].x, pts[0].y));
    for (size_t i = 0; i < n && travelled < limit; ++i) {
        const Vec2 a = pts[i], b = pts[(i + 1) % n];
        const double len = Length(b - a);
        // A full reveal takes every segment whole, so rounding in the running sum cannot cut the
        // closing one short.
        if (travelled + len <= limit || closed) {
            shown.push_back(toScreen(b.x, b.y));
        } else {
            // With segments of 10 and a limit of 25, the third starts at 20 and is cut at t = 0.5.
            // `len` cannot be zero here, as adding it passed the limit.
            const float t = static_cast<float>((limit - travelled) / len);
            const Vec2 c = a + (b - a) * t;
            shown.push_back(toScreen(c.x, c.y));
        }
        travelled += len;
    }

    const float width = key.width, radius = width * 0.5f;
    entry.triangles.shape.Stroke(shown, width, closed, color);

    Triangles& t = entry.triangles;
    t.minX = t.maxX = shown[0].x;
    t.minY = t.maxY = shown[0].y;
    for (const Vec2& p : shown) {
        t.minX = std::min(t.minX, p.x);
        t.maxX = std::max(t.maxX, p.x);
        t.minY = std::min(t.minY, p.y);
        t.maxY = std::max(t.maxY, p.y);
    }
    // Points lie on the centre line, so a width of 6 pads by 3 + 2 = 5 pixels.
    const float pad = radius + 2.0f;
    t.minX -= pad;
    t.minY -= pad;
    t.maxX += pad;
    t.maxY += pad;
    return t.shape.Empty() ? nullptr : &t;
}

void LineGeometry::EndFrame() {
    ++frame_;
    // A line last requested in frame 100 is erased when the count reaches 701.
    std::erase_if(lines_, [&](const auto& item) { return frame_ - item.second.lastUsed > kFramesKept; });
}

}  // namespace quill::render
