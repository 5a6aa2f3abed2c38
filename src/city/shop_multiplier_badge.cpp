/** @file shop_multiplier_badge.cpp The profit badge's glow and countdown while a gem-shop multiplier runs. */
#include "city/shop_multiplier_badge.h"

#include "city/game_canvas.h"
#include "city/hud_widgets.h"
#include "city/shop_multiplier_clock.h"
#include "platform/engine/game_object.h"
#include "platform/engine/time.h"
#include "platform/ui/text.h"

namespace quill {

using hud_widgets::SetShown;

void ShopMultiplierBadge::UpdateMultiplierLock() {
    MultiplierTime = ShopMultiplierClock::SecondsLeft();
    if (MultiplierTime > 0.0f) {
        SetShown(MultiplierGlow, true);
        if (hud_.OverallProfitText) hud_.OverallProfitText->color = MultiplierColor;
    } else {
        Expire();  // none, or one the clock has just ended
    }
}

void ShopMultiplierBadge::Update() {
    if (!(MultiplierTime > 0.0f)) return;
    const bool ended = ShopMultiplierClock::CountDown(MultiplierTime, engine::Time::deltaTime);
    if (MultiplierTimer) {
        // The timer shows whole seconds: its text is made again only when the second changes.
        const int32_t seconds = hud_widgets::WholeSeconds(MultiplierTime);
        if (!shown_ || seconds != shownSeconds_) {
            shownText_ = ShopMultiplierClock::TimerText(seconds);
            shownSeconds_ = seconds;
            shown_ = true;
        }
        if (MultiplierTimer->text != shownText_) MultiplierTimer->text = shownText_;
    }
    if (ended) Expire();
}

void ShopMultiplierBadge::Expire() {
    if (hud_.OverallProfitText) hud_.OverallProfitText->color = ProfitTextColor;
    hud_.UpdateOverallProfit();  // without the factor the clock has taken out of the save
    SetShown(MultiplierGlow, false);
    if (MultiplierTimer) MultiplierTimer->text.clear();
}

void ShopMultiplierBadge::StartShopMultiplier(float factor) {
    ShopMultiplierClock::Start(factor);
    hud_.UpdateOverallProfit();
    UpdateMultiplierLock();
}

}  // namespace quill
