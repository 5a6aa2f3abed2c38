/** @file line_tap_opener.cpp The lines' badges and drawings under a tap on the map. */
#include "lines/line_tap_opener.h"

#include "lines/line_info_canvas.h"
#include "lines/trail.h"
#include "platform/engine/game_object.h"

namespace quill {

std::optional<int> LineTapOpener::IndicatorAt(engine::Vec2 world) const {
    std::optional<int> best;
    // Distances are compared squared, which spares the roots. Starting at the reach, 0.35 squared
    // or 0.1225, makes one test serve both as limit and as search for the nearest.
    float bestDistance = kIndicatorReach * kIndicatorReach;
    for (size_t t = 0; t < trails.size(); ++t) {
        const Trail* line = trails[t];
        if (!line || !line->gameObject().activeInHierarchy()) continue;
        for (const engine::GameObject* n : line->Notifications) {
            if (!n || !n->activeInHierarchy()) continue;
            const float d = engine::DistanceSquared(n->position().xy(), world);
            // A badge exactly at the reach counts, and of two equally near the later one wins.
            if (d <= bestDistance) {
                bestDistance = d;
                best = static_cast<int>(t);
            }
        }
    }
    return best;
}

std::optional<int> LineTapOpener::LineAt(engine::Vec2 world) const {
    std::optional<int> best;
    float bestDistance = kLineReach * kLineReach;
    for (size_t t = 0; t < trails.size(); ++t) {
        const Trail* line = trails[t];
        // A line without a path has no closest point to measure, so it is skipped along with
        // hidden ones.
        if (!line || !line->gameObject().activeInHierarchy() || line->Path.Empty()) continue;
        // The path first gives how far along it the nearest point lies, then that point itself,
        // flattened to the map plane.
        const engine::Vec2 closest =
            line->Path.PointAtDistance(line->Path.DistanceOfClosestPoint(world)).xy();
        const float d = engine::DistanceSquared(closest, world);
        if (d <= bestDistance) {
            bestDistance = d;
            best = static_cast<int>(t);
        }
    }
    return best;
}

void LineTapOpener::OpenPage(int t) const {
    // With no line window bound, the tap does nothing.
    if (LineInfoCanvas* canvas = window.Get()) canvas->ShowWindow(t);
}

}  // namespace quill
