/** @file video_boost.cpp The video income boost: its countdown, buttons and sponsor breaks. */
#include "city/video_boost.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>

#include "city/game_canvas.h"
#include "city/hud_widgets.h"
#include "core/feature_hub.h"
#include "core/save_keys.h"
#include "core/saved_game.h"
#include "economy/ui_manager.h"
#include "platform/engine/game_object.h"
#include "platform/engine/time.h"
#include "platform/ui/text.h"

namespace quill {

namespace {

using hud_widgets::SetShown;

constexpr float kIncomeBoostFactor = 2.0f;

}  // namespace

void VideoBoost::OnEnable() {
    // A damaged save (not a number, or more than one extension could give) cannot run the boost away.
    const float stored = save::Game().timers.IncomeBonusRvTime;
    // The finite check has to come first, because clamp would let a NaN through. A stored -20
    // becomes 0, and the upper bound is the most Add15MinsRvReward can reach.
    IncomeBonusRvTime =
        std::isfinite(stored) ? std::clamp(stored, 0.0f, kExtendFrom + kExtensionSeconds) : 0.0f;
}

// Update counts down only the member, so the time left goes back to the save here; the reward
// methods store it too.
void VideoBoost::OnDisable() { save::Write(save::Game().timers.IncomeBonusRvTime, IncomeBonusRvTime); }

void VideoBoost::Update() {
    float& T = IncomeBonusRvTime;
    if (T <= 0.0f) {
        // With the five-minute button already showing, the idle state is in place and nothing is
        // set again.
        if (!Add5MinsMultiplaierGO || !Add5MinsMultiplaierGO->activeSelf()) {
            SetShown(Add5MinsMultiplaierGO, true);
            SetShown(RvMultiplierTimerGO, false);
            SetShown(Add15MultiplaierGO, false);
            run.IncomeBonusRvMultiplaier = 0.0f;
        }
        return;
    }
    // This may pass zero: 0.01 left and a 0.016 frame give -0.006. The boost still applies for
    // this frame, and the next Update switches to the idle state.
    T -= engine::Time::deltaTime;
    SetShown(Add5MinsMultiplaierGO, false);
    if (RvMultiplierTimerText)
        RvMultiplierTimerText->text = GameCanvas::SecondsToTimeFormat(hud_widgets::WholeSeconds(T));
    // The same limit Add15MinsRvReward checks, so the button shows only while an extension would
    // be accepted.
    SetShown(Add15MultiplaierGO, T <= kExtendFrom);
    SetShown(RvMultiplierTimerGO, true);
    run.IncomeBonusRvMultiplaier = kIncomeBoostFactor;
}

// Grants nothing itself; the time is added only when the reward callback bound to the HUD runs.
void VideoBoost::Add5MinsToRvMultiplaier() {
    hub::PlaySound(SoundCue::BellSound);
    hub::ShowRewardedAd(BoundReward(&hud_, &GameCanvas::Add5MinsRvReward), "rv_money_2x");
}

void VideoBoost::Add5MinsRvReward() {
    // Sets the time rather than adding to it, so any remainder is replaced.
    IncomeBonusRvTime = kBoostSeconds;
    save::Game().timers.IncomeBonusRvTime = IncomeBonusRvTime;
}

void VideoBoost::Add15MinsToRvMultiplaier() {
    hub::PlaySound(SoundCue::BellSound);
    hub::ShowRewardedAd(BoundReward(&hud_, &GameCanvas::Add15MinsRvReward), "rv_money_2x");
}

void VideoBoost::Add15MinsRvReward() {
    // The extension is offered from 390 seconds left on; it never stacks beyond one.
    if (IncomeBonusRvTime > kExtendFrom) {
        spdlog::info("Income boost extension ignored: {} seconds still left", IncomeBonusRvTime);
        return;
    }
    // Adds to what is left: with 100 seconds remaining, the result is 100 plus kExtensionSeconds.
    IncomeBonusRvTime += kExtensionSeconds;
    save::Game().timers.IncomeBonusRvTime = IncomeBonusRvTime;
}

}  // namespace quill
