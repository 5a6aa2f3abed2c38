/** @file bonus_offers.h BonusOffers: the city HUD's timed bonuses, offered at random moments. */
#pragma once

#include <array>

#include "platform/engine/routine.h"

namespace quill {

namespace engine {
class Component;
}
namespace ui {
class Image;
class Text;
}  // namespace ui

/**
 * Every 50 to 89 seconds, never while a bonus runs, an offer button shows for three seconds; a tap
 * starts its bonus: all taps boost every line (60 s), trains four times as fast (40 s) or ten
 * times as fast (10 s), with a countdown badge. The bonus state is the run's (`run.CurBonus`,
 * `TapBonus`, `SpeedBonus`, `BonusTimer`), so a countdown outlives the scene.
 */
class BonusOffers {
  public:
    static constexpr int kBonusKinds = 3;

    /** `owner` runs the offer schedule: it stops with the HUD. */
    explicit BonusOffers(engine::Component& owner) : owner_(owner) {}

    // --- Widgets set by the scene (null in a HUD built without them) ---
    /** The offer buttons by kind (all-tap, speed, frenzy); the fill shows the offer's time left. */
    std::array<ui::Image*, kBonusKinds> BonusButs{};
    /** The running bonus countdowns by kind; each text's parent object is its badge. */
    std::array<ui::Text*, kBonusKinds> BonusTimers{};

    /** The HUD comes: no offer on screen, the schedule from its start, a running bonus's badge. */
    void OnEnable();
    void OnDisable();
    /** The running bonus's countdown, a frame. */
    void Update();

    /** Takes the offer on screen: bound to the three offer buttons. */
    void ShowBonusWindow();
    /** The offer schedule: an offer every 50 to 89 seconds, never while a bonus runs, for 3 seconds. */
    engine::Routine BonusOfferCoroutine();
    /** The offer on screen now, or -1 (for tests and the developer action). */
    int OfferShown() const { return offerShown_; }
    /** Developer action: the next offer comes at once. */
    void OfferBonusNow();

  private:
    engine::Component& owner_;
    int offerShown_ = -1;
    bool offerNow_ = false;
    engine::RoutineHandle offerRoutine_;
};

}  // namespace quill
