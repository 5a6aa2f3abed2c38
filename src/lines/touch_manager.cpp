/** @file touch_manager.cpp Taps on the map: the hit test, the touchables, the tap marker and the all-tap
 * bonus. */
#include "lines/touch_manager.h"

#include <optional>

#include "core/run_state.h"
#include "lines/line_tap_opener.h"
#include "lines/toucheble.h"
#include "lines/trail.h"
#include "lines/trails_manager.h"
#include "platform/engine/area_query.h"
#include "platform/engine/camera.h"
#include "platform/engine/input.h"
#include "platform/engine/trigger_area.h"
#include "platform/engine/visuals.h"
#include "platform/haptics/haptics.h"
#include "platform/ui/interface_input.h"

namespace quill {

void TouchManager::Start() { cam = engine::Camera::main; }

bool TouchManager::IsPointerOverUIObject(engine::Vec2 screen) { return ui::PointerOverInterface(screen); }

void TouchManager::Update() {
    // Every finger that comes down is a tap of its own; the window sends the first finger only.
    for (const engine::PointerEvent& e : engine::Input::pointerEvents) {
        if (e.kind != engine::PointerEvent::Kind::Down) continue;
        // Taps on buttons and windows belong to them, as the interface stood when it took the press.
        if (e.overInterface || IsPointerOverUIObject(e.screen)) continue;
        HandlePress(e.screen);
    }
}

bool TouchManager::HandlePress(engine::Vec2 screen) {
    if (!cam) cam = engine::Camera::main;
    const engine::Camera* camera = cam.Get();
    if (!camera) return false;
    const engine::Vec3 p = camera->ScreenToWorldPoint(screen);
    engine::OverlapCircleAll(p.xy(), kHitRadius, hits_);
    LineTapOpener* lines = lineOpener.Get();
    const std::optional<int> badge = lines ? lines->IndicatorAt(p.xy()) : std::nullopt;

    if (tapAnim) {
        if (auto* animation = tapAnim->GetComponent<engine::Animation>())
            animation->PlayAt({p.x, p.y, 0.0f});
        else
            tapAnim->SetPosition({p.x, p.y, 0.0f});
    }
    // Handles, since an action may hide or destroy what the next hit belongs to.
    std::vector<engine::Handle<Toucheble>> touched;
    for (engine::TriggerArea* area : hits_)
        if (auto* t = area->gameObject().GetComponent<Toucheble>()) touched.emplace_back(t);
    int ran = 0;
    bool outranksBadges = false;
    for (const auto& h : touched) {
        if (Toucheble* t = h.Get()) {
            outranksBadges = outranksBadges || t->overIndicators;
            t->OnTouch();
            ++ran;
        }
    }
    // The line's drawing is the line: a tap on its path boosts it as one on its trains does, once.
    if (!badge && lines)
        if (const std::optional<int> line = lines->LineAt(p.xy()))
            if (Trail* trail = lines->trails[static_cast<size_t>(*line)]; trail && !TrainHit(*trail)) {
                trail->AddTapSpeed(true);
                ++ran;
            }
    if (ran > 0) haptics::Play(haptics::Preset::LightImpact);
    const bool boosted = CheckForTapBonus();
    // The badge opens the line's page, unless the golden train was caught in the same tap.
    if (badge && !outranksBadges) lines->OpenPage(*badge);
    return ran > 0 || boosted;
}

bool TouchManager::TrainHit(const Trail& line) const {
    for (const engine::TriggerArea* area : hits_)
        for (const engine::GameObject* train : line.TrainsTr)
            if (train == &area->gameObject()) return true;
    return false;
}

bool TouchManager::CheckForTapBonus() {
    const float scale = run.TapBonus ? kBonusMarkerScale : 1.0f;
    if (tapAnim) tapAnim->localScale = {scale, scale, scale};
    if (!run.TapBonus) return false;
    if (TrailsManager* manager = TrailsManager::instance.Get()) manager->BoostAllTrains();
    haptics::Play(haptics::Preset::LightImpact);
    return true;
}

}  // namespace quill
