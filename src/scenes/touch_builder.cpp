/** @file touch_builder.cpp Building a city's touch input. */
#include "scenes/touch_builder.h"

#include "city/game_canvas.h"
#include "lines/line_tap_opener.h"
#include "lines/toucheble.h"
#include "platform/engine/visuals.h"
#include "scenes/palette.h"

namespace quill::scenes {

// Builds the tap marker first and then the touch handler, which gets pointers to the marker and to
// the line opener. Last, when the city has a golden train, a tap on it is wired to the HUD's
// window. The handler is returned to the caller.
TouchManager& AddTouchInput(engine::Scene& scene, TrailsManager& lines, LineTapOpener* opener) {
    // The marker: a ring that fades where the finger landed.
    auto& marker = scene.CreateObject("TapAnim");
    auto& ring = marker.AddComponent<engine::Sprite>();
    ring.shape = engine::Sprite::Shape::Ring;
    ring.size = {0.5f, 0.5f};
    ring.ringWidth = 0.06f;
    ring.color = palette::TapMarker;
    ring.sortingOrder = 90;
    auto& fade = marker.AddComponent<engine::Animation>();
    fade.duration = 0.35f;
    fade.rise = 0.0f;
    marker.SetActive(false);

    auto& touch = scene.CreateObject("TouchManager").AddComponent<TouchManager>();
    touch.tapAnim = &marker;
    touch.lineOpener = opener;

    if (engine::GameObject* gold = lines.goldTrain) {
        auto& catchIt = gold->AddComponent<Toucheble>();
        catchIt.overIndicators = true;
        catchIt.AddAction(&catchIt, [](Toucheble&) {
            // The HUD is looked up at the tap, not captured while building, so a catch with no
            // live canvas does nothing.
            if (GameCanvas* hud = GameCanvas::instance.Get()) hud->ShowGoldenTrainWindow();
        });
    }
    return touch;
}

}  // namespace quill::scenes
