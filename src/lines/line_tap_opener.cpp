/** @file line_tap_opener.cpp Opening a line's page from a tap on the map. */
#include "lines/line_tap_opener.h"

#include "lines/line_info_canvas.h"
#include "lines/trail.h"
#include "platform/engine/camera.h"
#include "platform/engine/game_object.h"
#include "platform/engine/input.h"
#include "platform/ui/interface_input.h"

namespace quill {

// Turns a press on the map into the page of the line it hits. LateUpdate drops presses already
// taken by the map or the interface, converts the rest to world points and asks LineAt, which
// tries the indicators first and the drawn paths second. Both searches compare squared distances,
// skip inactive lines and return no value when nothing is in reach.
std::optional<int> LineTapOpener::IndicatorAt(engine::Vec2 world) const {
    std::optional<int> best;
    float bestDistance = kIndicatorReach * kIndicatorReach;
    for (size_t t = 0; t < trails.size(); ++t) {
        const Trail* line = trails[t];
        if (!line || !line->gameObject().activeInHierarchy()) continue;
        for (const engine::GameObject* n : line->Notifications) {
            if (!n || !n->activeInHierarchy()) continue;
            const float d = engine::DistanceSquared(n->position().xy(), world);
            // Starting at the squared reach makes one test serve for both range and nearness: 0.35
            // squared is 0.1225, so an indicator 0.3 away (0.09) counts. On a tie the later one
            // wins.
            if (d <= bestDistance) {
                bestDistance = d;
                best = static_cast<int>(t);
            }
        }
    }
    return best;
}

std::optional<int> LineTapOpener::LineAt(engine::Vec2 world) const {
    std::optional<int> best = IndicatorAt(world);
    // An indicator in reach wins even when another line's path runs closer to the point.
    if (best) return best;
    float bestDistance = kLineReach * kLineReach;
    for (size_t t = 0; t < trails.size(); ++t) {
        const Trail* line = trails[t];
        if (!line || !line->gameObject().activeInHierarchy() || line->Path.Empty()) continue;
        // Projects the point onto the path, so a tap between two stations counts too.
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

void LineTapOpener::LateUpdate() {
    LineInfoCanvas* canvas = window.Get();
    const engine::Camera* cam = engine::Camera::main.Get();
    if (!canvas || !cam) return;
    for (const engine::PointerEvent& e : engine::Input::pointerEvents) {
        if (e.kind != engine::PointerEvent::Kind::Down || e.takenByMap) continue;
        // Taps on buttons and windows belong to them (the open window's dimmed background too),
        // as the interface stood when it took the press, before a click could close the window.
        if (e.overInterface || ui::PointerOverInterface(e.screen)) continue;
        if (const std::optional<int> line = LineAt(cam->ScreenToWorldPoint(e.screen).xy())) {
            canvas->ShowWindow(*line);
            // One window per frame: later presses in the list are not looked at once a line has
            // opened.
            return;
        }
    }
}

}  // namespace quill
