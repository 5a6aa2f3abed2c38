/** @file shop_multiplier_badge.h ShopMultiplierBadge: the gem-shop multiplier as the city HUD shows it. */
#pragma once

#include <cstdint>
#include <string>

#include "platform/engine/color.h"

namespace quill {

class GameCanvas;
namespace engine {
class GameObject;
}
namespace ui {
class Text;
}

/**
 * While a multiplier bought in the gem shop runs, the profit badge glows in its colour over a
 * countdown of the time left; when it ends the badge drops the factor. How long it runs is the
 * ShopMultiplierClock's, which the shop asks too.
 */
class ShopMultiplierBadge {
  public:
    explicit ShopMultiplierBadge(GameCanvas& hud) : hud_(hud) {}

    // --- Widgets and colours set by the scene (null in a HUD built without them) ---
    engine::GameObject* MultiplierGlow = nullptr;
    ui::Text* MultiplierTimer = nullptr;
    /** The profit badge's text while a gem-shop multiplier runs, and after it. */
    engine::Color MultiplierColor;
    engine::Color ProfitTextColor;
    /** Seconds left of the multiplier; 0 while none runs. */
    float MultiplierTime = 0.0f;

    /** Asks the clock how long the multiplier has left: shows the glow, or ends it. */
    void UpdateMultiplierLock();
    /** The countdown, a frame. */
    void Update();
    /** Developer action: a gem-shop multiplier of `factor` bought now. */
    void StartShopMultiplier(float factor);

  private:
    /** The badge without the multiplier: its colour, its factor, no glow, no timer. */
    void Expire();

    /** The HUD whose profit badge this is. */
    GameCanvas& hud_;
    /** The timer's text and the whole seconds it shows. */
    std::string shownText_;
    int32_t shownSeconds_ = 0;
    bool shown_ = false;
};

}  // namespace quill
