/** @file tutorial_builder.cpp The tutorial object, its hand and its targets. */
#include "scenes/tutorial_builder.h"

#include "city/tutorial.h"
#include "lines/trail.h"
#include "lines/trails_manager.h"
#include "platform/engine/visuals.h"

namespace quill::scenes {

namespace {
/** The hand picture is this many world units wide and tall. */
constexpr float kHandSize = 0.6f;
/** Where its fingertip lies from the picture's centre, as fractions of its size (art/tutorial_hand.svg). */
constexpr engine::Vec2 kFingertip{16.0f / 128.0f - 0.5f, 0.5f - 10.0f / 128.0f};
}  // namespace

Tutorial& BuildTutorial(engine::Scene& scene, const TrailsManager& lines) {
    auto& root = scene.CreateObject("Tutorial");
    // The hand is the tutorial's first child, placed so that its fingertip touches what it points at.
    auto& hand = root.CreateChild("Pointer");
    hand.localPosition = {-kFingertip.x * kHandSize, -kFingertip.y * kHandSize, 0.0f};
    auto& sprite = hand.AddComponent<engine::Sprite>();
    sprite.shape = engine::Sprite::Shape::RoundedRect;
    sprite.size = {kHandSize, kHandSize};
    sprite.color = {255, 255, 255, 255};
    sprite.art = "tutorial_hand";
    sprite.sortingOrder = 150;
    auto& tutorial = root.AddComponent<Tutorial>();
    if (!lines.trails.empty() && lines.trails.front()) {
        if (const Trail* line = lines.trails.front()->GetComponent<Trail>()) {
            tutorial.Train = line->TrainsTr[0];
            tutorial.Notification = line->Notifications[0];
        }
    }
    return tutorial;
}

}  // namespace quill::scenes
