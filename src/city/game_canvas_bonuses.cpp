/** @file game_canvas_bonuses.cpp The HUD's timed boosts: bonus offers and the running bonus, the video income
 * boost, the gem-shop multiplier. */
#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "city/game_canvas.h"
#include "city/shop_multiplier_clock.h"
#include "core/feature_hub.h"
#include "core/save_keys.h"
#include "economy/ui_manager.h"
#include "platform/device/random.h"
#include "platform/engine/game_object.h"
#include "platform/engine/time.h"
#include "platform/store/save_store.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace quill {

namespace {

// What one kind of bonus does: `tap` turns on the all-tap boost, a `speed` of 0 means no speed
// effect, and `seconds` is the length of the countdown.
struct BonusKind {
    bool tap;
    float speed;
    float seconds;
};
// All-tap, speed and frenzy, by CurBonus.
constexpr BonusKind kBonusTable[GameCanvas::kBonusKinds] = {
    {true, 0.0f, 60.0f}, {false, 4.0f, 40.0f}, {false, 10.0f, 10.0f}};
// The button's fill drops by the frame time over this: at 60 frames a second, 1/180 a frame.
constexpr float kOfferSeconds = 3.0f;
constexpr float kIncomeBoostFactor = 2.0f;

float OfferWait() { return static_cast<float>(device::Random::RangeInclusive(50, 89)); }

// Must pass before CurBonus indexes the table or the widget arrays.
bool ValidKind(int kind) { return kind >= 0 && kind < GameCanvas::kBonusKinds; }

/** Truncated toward zero, 0 for what is not a number. */
int32_t WholeSeconds(float seconds) {
    // The limits below lie inside the 32-bit range, where the cast is defined. 59.9 gives 59 and
    // -0.4 gives 0, so a countdown just past its end reads "00:00".
    if (!std::isfinite(seconds)) return 0;
    return static_cast<int32_t>(std::clamp(seconds, -2.0e9f, 2.0e9f));
}

}  // namespace

// --- Shared pieces --------------------------------------------------------------------------------

void GameCanvas::SetShown(engine::GameObject* o, bool shown) {
    // A null object is skipped, and one already in the wanted state is left alone, so this can be
    // called every frame.
    if (o && o->activeSelf() != shown) o->SetActive(shown);
}

void GameCanvas::SetBadgeShown(ui::Text* timer, bool shown) {
    if (timer) SetShown(timer->gameObject().parent(), shown);
}

// Everything is hidden first and then rebuilt from the countdown, so widgets left visible by the
// scene cannot show a bonus that is not running.
void GameCanvas::OnEnableBonuses() {
    offerShown_ = -1;
    for (ui::Image* but : BonusButs)
        if (but) SetShown(&but->gameObject(), false);
    for (ui::Text* timer : BonusTimers) SetBadgeShown(timer, false);
    offerRoutine_ = StartRoutine(BonusOfferCoroutine());

    // A bonus still counting from an earlier visit keeps its effect to the end of its countdown.
    SpeedBonus = 0.0f;
    TapBonus = false;
    // The effect is derived again from the kind and the time left instead of being kept, so it can
    // never outlast its countdown.
    if (BonusTimer > 0.0f && ValidKind(CurBonus)) {
        TapBonus = kBonusTable[CurBonus].tap;
        if (kBonusTable[CurBonus].speed > 0.0f) SpeedBonus = kBonusTable[CurBonus].speed;
    }
    UpdateMultiplierLock();
    // Zero counts here as it does in UpdateRunningBonus, whose next frame takes the timer below
    // zero and hides the badge again.
    if (BonusTimer >= 0.0f && ValidKind(CurBonus)) SetBadgeShown(BonusTimers[CurBonus], true);

    // A damaged save (not a number, or more than one extension could give) cannot run the boost away.
    const float stored = store::Active().GetFloat(keys::IncomeBonusRvTime, 0.0f);
    IncomeBonusRvTime =
        std::isfinite(stored) ? std::clamp(stored, 0.0f, kExtendFrom + kExtensionSeconds) : 0.0f;
}

void GameCanvas::OnDisableBonuses() {
    // The countdown itself is not saved every frame; besides the two ad rewards, this is where the
    // time left reaches the store.
    store::Active().SetFloat(keys::IncomeBonusRvTime, IncomeBonusRvTime);
    offerShown_ = -1;
}

void GameCanvas::Update() {
    UpdateRunningBonus();
    UpdateIncomeBoost();
    UpdateShopMultiplier();
}

// --- Bonus offers and the running bonus -----------------------------------------------------------

engine::Routine GameCanvas::BonusOfferCoroutine() {
    for (;;) {
        // The request is used up by skipping one wait; later rounds wait as usual.
        if (offerNow_)
            offerNow_ = false;
        else
            co_await engine::WaitSeconds{OfferWait()};
        bool blocked = false;
        // CurBonus names both the running bonus and the new offer, so drawing a new kind before
        // the countdown ends would switch the badge and timer to the wrong one.
        while (BonusTimer > 0.0f) {
            blocked = true;
            co_await engine::NextFrame{};
        }
        // A wait that ran into a bonus starts over. If 50 seconds pass while the all-tap bonus
        // still has 8 left, the offer comes 8 seconds and one more full wait later.
        if (blocked) co_await engine::WaitSeconds{OfferWait()};

        hub::PlaySound(SoundCue::BellSound);
        CurBonus = device::Random::Range(0, kBonusKinds);
        offerShown_ = CurBonus;
        ui::Image* button = BonusButs[static_cast<size_t>(CurBonus)];
        if (button) SetShown(&button->gameObject(), true);
        float t = 1.0f;
        for (;;) {
            t -= engine::Time::deltaTime / kOfferSeconds;
            if (button) button->fillAmount = t;
            // The frame is yielded before the test, so the empty fill is drawn once before the
            // button goes.
            co_await engine::NextFrame{};
            if (t <= 0.0f) break;
        }
        // A tap does not stop this routine: it counts its three seconds out and then hides a
        // button that is already hidden.
        if (button) SetShown(&button->gameObject(), false);
        offerShown_ = -1;
    }
}

void GameCanvas::ShowBonusWindow() {
    // Only the offer on screen can be taken, and only once.
    if (offerShown_ < 0 || offerShown_ != CurBonus || !ValidKind(CurBonus)) return;
    // Cleared before the bonus starts, so a second tap on the same offer ends at the check above.
    offerShown_ = -1;
    hub::PlaySound(SoundCue::ClickSound);
    if (ui::Image* button = BonusButs[static_cast<size_t>(CurBonus)]) SetShown(&button->gameObject(), false);
    const BonusKind& kind = kBonusTable[CurBonus];
    if (kind.tap) TapBonus = true;
    if (kind.speed > 0.0f) SpeedBonus = kind.speed;
    BonusTimer = kind.seconds;
    SetBadgeShown(BonusTimers[static_cast<size_t>(CurBonus)], true);
    hub::AddMissionPoint(MissionType::Boost, 1.0f);
}

void GameCanvas::OfferBonusNow() {
    // An offer on screen is left to run out. While a bonus runs, the restarted schedule still
    // waits for its end and then for a full interval.
    if (offerShown_ >= 0) return;
    // The old schedule must stop first, or two of them would draw offers side by side.
    if (offerRoutine_) StopRoutine(offerRoutine_);
    offerNow_ = true;
    offerRoutine_ = StartRoutine(BonusOfferCoroutine());
}

void GameCanvas::UpdateRunningBonus() {
    // A finished timer rests below zero and is skipped, as is one that is not a number.
    if (!(BonusTimer >= 0.0f)) return;
    BonusTimer -= engine::Time::deltaTime;
    ui::Text* timer = ValidKind(CurBonus) ? BonusTimers[static_cast<size_t>(CurBonus)] : nullptr;
    if (timer) timer->text = SecondsToTimeFormat(WholeSeconds(BonusTimer));
    // The frame that crosses zero ends the effects and hides the badge; the check at the top then
    // keeps this from repeating.
    if (BonusTimer < 0.0f) {
        SpeedBonus = 0.0f;
        TapBonus = false;
        SetBadgeShown(timer, false);
    }
}

// --- Video income boost ---------------------------------------------------------------------------

void GameCanvas::UpdateIncomeBoost() {
    float& T = IncomeBonusRvTime;
    if (T <= 0.0f) {
        // The visible five-minute button marks that the idle state is already set, so this runs
        // once after a boost ends; without that button it runs every frame.
        if (!Add5MinsMultiplaierGO || !Add5MinsMultiplaierGO->activeSelf()) {
            SetShown(Add5MinsMultiplaierGO, true);
            SetShown(RvMultiplierTimerGO, false);
            SetShown(Add15MultiplaierGO, false);
            UiManager::IncomeBonusRvMultiplaier = 0.0f;
        }
        return;
    }
    // Time is taken off after the test, so the last frame may go below zero, show "00:00" and
    // still pay double; the next one ends the boost.
    T -= engine::Time::deltaTime;
    SetShown(Add5MinsMultiplaierGO, false);
    if (RvMultiplierTimerText) RvMultiplierTimerText->text = SecondsToTimeFormat(WholeSeconds(T));
    SetShown(Add15MultiplaierGO, T <= kExtendFrom);
    SetShown(RvMultiplierTimerGO, true);
    UiManager::IncomeBonusRvMultiplaier = kIncomeBoostFactor;
}

void GameCanvas::Add5MinsToRvMultiplaier() {
    hub::PlaySound(SoundCue::BellSound);
    hub::ShowRewardedAd(BoundReward(this, &GameCanvas::Add5MinsRvReward), "rv_money_2x");
}

void GameCanvas::Add5MinsRvReward() {
    // Sets the time instead of adding to it, and saves at once so the reward does not depend on
    // OnDisableBonuses.
    IncomeBonusRvTime = kBoostSeconds;
    store::Active().SetFloat(keys::IncomeBonusRvTime, IncomeBonusRvTime);
}

void GameCanvas::Add15MinsToRvMultiplaier() {
    hub::PlaySound(SoundCue::BellSound);
    hub::ShowRewardedAd(BoundReward(this, &GameCanvas::Add15MinsRvReward), "rv_money_2x");
}

void GameCanvas::Add15MinsRvReward() {
    // The extension is offered from 390 seconds left on; it never stacks beyond one.
    if (IncomeBonusRvTime > kExtendFrom) {
        spdlog::info("Income boost extension ignored: {} seconds still left", IncomeBonusRvTime);
        return;
    }
    IncomeBonusRvTime += kExtensionSeconds;
    store::Active().SetFloat(keys::IncomeBonusRvTime, IncomeBonusRvTime);
}

// --- Gem-shop multiplier --------------------------------------------------------------------------

void GameCanvas::UpdateMultiplierLock() {
    MultiplierTime = ShopMultiplierClock::SecondsLeft();
    if (MultiplierTime > 0.0f) {
        SetShown(MultiplierGlow, true);
        if (OverallProfitText) OverallProfitText->color = MultiplierColor;
    } else {
        ExpireShopMultiplier();  // none, or one the clock has just ended
    }
}

void GameCanvas::UpdateShopMultiplier() {
    if (!(MultiplierTime > 0.0f)) return;
    // The end is acted on only after the timer text is written, because ExpireShopMultiplier
    // clears that text.
    const bool ended = ShopMultiplierClock::CountDown(MultiplierTime, engine::Time::deltaTime);
    if (MultiplierTimer) {
        // The timer shows whole seconds: its text is made again only when the second changes.
        const int32_t seconds = WholeSeconds(MultiplierTime);
        if (!multiplierShown_ || seconds != multiplierShownSeconds_) {
            multiplierShownText_ = ShopMultiplierClock::TimerText(seconds);
            multiplierShownSeconds_ = seconds;
            multiplierShown_ = true;
        }
        // Compared with the widget and not only with the second: ExpireShopMultiplier clears the
        // text but not the remembered one, so a new multiplier starting on the same second still
        // gets its text.
        if (MultiplierTimer->text != multiplierShownText_) MultiplierTimer->text = multiplierShownText_;
    }
    if (ended) ExpireShopMultiplier();
}

void GameCanvas::ExpireShopMultiplier() {
    if (OverallProfitText) OverallProfitText->color = ProfitTextColor;
    UpdateOverallProfit();  // without the factor the clock has taken out of the save
    SetShown(MultiplierGlow, false);
    if (MultiplierTimer) MultiplierTimer->text.clear();
}

void GameCanvas::StartShopMultiplier(float factor) {
    // The clock starts first because both calls below read what it stores. UpdateMultiplierLock
    // recomputes the profit only when no time is left, hence the separate call.
    ShopMultiplierClock::Start(factor);
    UpdateOverallProfit();
    UpdateMultiplierLock();
}

}  // namespace quill
