/** @file trails_mask.cpp The line reveal. */
#include "lines/trails_mask.h"

#include <cmath>

#include "lines/trail.h"
#include "platform/engine/camera.h"
#include "platform/engine/game_object.h"
#include "platform/engine/process_values.h"
#include "platform/engine/time.h"
#include "platform/haptics/haptics.h"

namespace quill {

// Back to its program-start value with every other process-wide value.
[[maybe_unused]] static const bool trailsMaskResetRegistered =
    engine::ProcessValues::Register([] { TrailsMask::instance.Reset(); });

// The screen edges are taken once, at half height, in world coordinates, and each sweep reuses
// them. With no main camera both positions keep their default.
void TrailsMask::Start() {
    instance = this;
    if (engine::Camera* cam = engine::Camera::main.Get()) {
        LeftScreenPos = cam->ViewportToWorldPoint({0.0f, 0.5f});
        RightScreenPos = cam->ViewportToWorldPoint({1.0f, 0.5f});
    }
}

void TrailsMask::StartMask(bool startFromLeft, engine::PathLine* trailSr, engine::PathLine* trailShadowSr,
                           engine::PathLine* trail3dShadowSr, Trail* trailCs) {
    StartRoutine(Reveal(startFromLeft, trailSr, trailShadowSr, trail3dShadowSr, trailCs));
}

engine::Routine TrailsMask::Reveal(bool startFromLeft, engine::PathLine* trailSr,
                                   engine::PathLine* trailShadowSr, engine::PathLine* trail3dShadowSr,
                                   Trail* trailCs) {
    animPlaying = true;
    // Set before the first wait, so IsRevealing answers true for this line from the first frame of
    // the sweep. A null trailCs sweeps the drawings alone.
    revealing_ = trailCs;
    auto setMasked = [&](bool masked) {
        for (auto* drawing : {trailSr, trailShadowSr, trail3dShadowSr})
            if (drawing) drawing->visibleInsideMask = masked;
    };
    setMasked(true);
    if (trailCs) trailCs->HideNotifications();
    engine::GameObject& mask = gameObject();
    mask.SetPosition(startFromLeft ? LeftScreenPos : RightScreenPos);
    // The mask grows away from the edge it starts at, so the sweep crosses the whole map.
    if (auto* m = mask.GetComponent<engine::SpriteMask>()) m->pivotX = startFromLeft ? 0.0f : 1.0f;
    if (trailCs)
        for (auto* station : trailCs->Stations)
            if (station) station->SetActive(false);
    // The pulses run beside the sweep: ten waits of 0.1 s outlast its roughly 0.67 s, so the last
    // few come after the line is fully shown.
    StartRoutine(MaskVibritions());
    float t = 0.0f;
    // At 60 frames a second t grows by 0.025 a frame, so the sweep takes about 40 frames. The last
    // step may pass 1, which only makes the mask slightly wider.
    do {
        t += engine::Time::deltaTime * 1.5f;
        mask.localScale = {t * std::fabs(RightScreenPos.x * 4.0f), 50.0f, 1.0f};
        co_await engine::NextFrame{};
    } while (t < 1.0f);
    // Unmask before the mask shrinks to zero width, or the finished line would vanish with it.
    setMasked(false);
    mask.localScale = {0.0f, 50.0f, 1.0f};
    // Cleared before the refresh below, because animPlaying is still true there and IsRevealing
    // would otherwise still claim this line.
    revealing_ = nullptr;
    if (trailCs) {
        trailCs->UpdateStationsCount();
        trailCs->UpdateNotification();
    }
    animPlaying = false;
}

engine::Routine TrailsMask::MaskVibritions() {
    for (int i = 0; i < 10; ++i) {
        haptics::Play(haptics::Preset::LightImpact);
        co_await engine::WaitSeconds{0.1f};
    }
}

}  // namespace quill
