/** @file bonus_offers.cpp The HUD's bonus offers and the running bonus. */
#include "city/bonus_offers.h"

#include "city/game_canvas.h"
#include "city/hud_widgets.h"
#include "core/feature_hub.h"
#include "core/run_state.h"
#include "platform/device/random.h"
#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/time.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace quill {

namespace {

using hud_widgets::SetBadgeShown;
using hud_widgets::SetShown;

// Offers a random bonus from time to time and runs the one the player takes. A routine waits,
// picks a kind into run.CurBonus and shows its button while the fill drains; ShowBonusWindow
// accepts the offer, and Update counts run.BonusTimer down and ends the effects. The offer and the
// running bonus share run.CurBonus, so a new kind may be picked only when no bonus is running.
// Kind, effects and countdown live in run, which lets OnEnable pick up a bonus already under way.
struct BonusKind {
    bool tap;
    // Zero means that this kind has no speed effect, and run.SpeedBonus is then left alone.
    float speed;
    float seconds;
};
// All-tap, speed and frenzy, by run.CurBonus.
constexpr BonusKind kBonusTable[BonusOffers::kBonusKinds] = {
    {true, 0.0f, 60.0f}, {false, 4.0f, 40.0f}, {false, 10.0f, 10.0f}};
// The button's fill falls from 1 to 0 in this time; at 60 frames a second each frame takes off
// 1/180.
constexpr float kOfferSeconds = 3.0f;

float OfferWait() { return static_cast<float>(device::Random::RangeInclusive(50, 89)); }

bool ValidKind(int kind) { return kind >= 0 && kind < BonusOffers::kBonusKinds; }

}  // namespace

void BonusOffers::OnEnable() {
    offerShown_ = -1;
    for (ui::Image* but : BonusButs)
        if (but) SetShown(&but->gameObject(), false);
    for (ui::Text* timer : BonusTimers) SetBadgeShown(timer, false);
    offerRoutine_ = owner_.StartRoutine(BonusOfferCoroutine());

    // A bonus still counting from an earlier visit keeps its effect to the end of its countdown.
    run.SpeedBonus = 0.0f;
    run.TapBonus = false;
    // The effects are worked out again from the kind and the time left, after being cleared, so
    // nothing stale survives when no bonus is running.
    if (run.BonusTimer > 0.0f && ValidKind(run.CurBonus)) {
        run.TapBonus = kBonusTable[run.CurBonus].tap;
        if (kBonusTable[run.CurBonus].speed > 0.0f) run.SpeedBonus = kBonusTable[run.CurBonus].speed;
    }
    if (run.BonusTimer >= 0.0f && ValidKind(run.CurBonus)) SetBadgeShown(BonusTimers[run.CurBonus], true);
}

// Forgets the offer, so a late tap cannot take it; its button is hidden by the next OnEnable.
void BonusOffers::OnDisable() { offerShown_ = -1; }

engine::Routine BonusOffers::BonusOfferCoroutine() {
    for (;;) {
        // The flag is used up at once, so it skips one wait and the next offer comes at the usual
        // pace.
        if (offerNow_)
            offerNow_ = false;
        else
            co_await engine::WaitSeconds{OfferWait()};
        bool blocked = false;
        while (run.BonusTimer > 0.0f) {
            blocked = true;
            co_await engine::NextFrame{};
        }
        // When a bonus held the offer back, a fresh wait of 50 to 89 seconds follows its end, so
        // the next offer does not pop up straight away.
        if (blocked) co_await engine::WaitSeconds{OfferWait()};

        hub::PlaySound(SoundCue::BellSound);
        // The number indexes BonusButs unchecked, so it must stay below kBonusKinds.
        run.CurBonus = device::Random::Range(0, kBonusKinds);
        offerShown_ = run.CurBonus;
        ui::Image* button = BonusButs[static_cast<size_t>(run.CurBonus)];
        if (button) SetShown(&button->gameObject(), true);
        float t = 1.0f;
        // Runs its full time even when the offer is taken early; the button is hidden by then, and
        // hiding it again below changes nothing.
        for (;;) {
            t -= engine::Time::deltaTime / kOfferSeconds;
            if (button) button->fillAmount = t;
            co_await engine::NextFrame{};
            if (t <= 0.0f) break;
        }
        if (button) SetShown(&button->gameObject(), false);
        offerShown_ = -1;
    }
}

void BonusOffers::ShowBonusWindow() {
    // Only the offer on screen can be taken, and only once.
    if (offerShown_ < 0 || offerShown_ != run.CurBonus || !ValidKind(run.CurBonus)) return;
    offerShown_ = -1;
    hub::PlaySound(SoundCue::ClickSound);
    if (ui::Image* button = BonusButs[static_cast<size_t>(run.CurBonus)])
        SetShown(&button->gameObject(), false);
    const BonusKind& kind = kBonusTable[run.CurBonus];
    if (kind.tap) run.TapBonus = true;
    if (kind.speed > 0.0f) run.SpeedBonus = kind.speed;
    run.BonusTimer = kind.seconds;
    SetBadgeShown(BonusTimers[static_cast<size_t>(run.CurBonus)], true);
    hub::AddMissionPoint(MissionType::Boost, 1.0f);
}

// Restarts the routine with its first wait skipped. A bonus still running delays the offer all the
// same, by its countdown and one more wait. With an offer on screen it does nothing, since
// stopping the routine then would leave the button without the code that hides it.
void BonusOffers::OfferBonusNow() {
    if (offerShown_ >= 0) return;
    // The old routine has to stop first, or two of them would make offers side by side.
    if (offerRoutine_) owner_.StopRoutine(offerRoutine_);
    offerNow_ = true;
    offerRoutine_ = owner_.StartRoutine(BonusOfferCoroutine());
}

void BonusOffers::Update() {
    // A timer below zero means that no bonus is running. The countdown ends by going below zero,
    // say from 0.01 to -0.007, so the clean-up below runs once and later frames return here.
    // Written as a negated test, it also returns for NaN.
    if (!(run.BonusTimer >= 0.0f)) return;
    run.BonusTimer -= engine::Time::deltaTime;
    ui::Text* timer = ValidKind(run.CurBonus) ? BonusTimers[static_cast<size_t>(run.CurBonus)] : nullptr;
    if (timer) timer->text = GameCanvas::SecondsToTimeFormat(hud_widgets::WholeSeconds(run.BonusTimer));
    if (run.BonusTimer < 0.0f) {
        run.SpeedBonus = 0.0f;
        run.TapBonus = false;
        SetBadgeShown(timer, false);
    }
}

}  // namespace quill
