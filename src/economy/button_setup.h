/** @file button_setup.h ButtonSetup: a buy button that shows its price and is usable only while affordable.
 */
#pragma once

#include <cstdint>

#include "economy/money_value.h"
#include "platform/engine/color.h"
#include "platform/engine/component.h"
#include "platform/engine/handle.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

namespace quill {

class UiManager;

/**
 * The buy handlers trust the button and never check the balance again, so this is what keeps
 * cash and gems from going below zero. Owners call UpdatePrice with a fresh price whenever they
 * refresh; a button with a fixed gem price (`startPrice`) follows the coin event by itself.
 */
class ButtonSetup : public engine::Component {
  public:
    // --- Scene data ---
    engine::Handle<ui::Button> Button;
    /** Optional caption and price labels. */
    engine::Handle<ui::Text> ButtonNameText;
    engine::Handle<ui::Text> PriceText;
    engine::Color ActiveTextColor{255, 255, 255, 255};
    engine::Color DisabledTextColor{160, 160, 160, 255};
    /** The colour of the button's image while the price can be paid. */
    engine::Color StartButColor{255, 255, 255, 255};
    bool isGemsNeeded = false;
    /** A fixed gem price; 0 when the owner supplies the prices. */
    int32_t startPrice = 0;
    bool changeButtonText = true;

    /** A gem price: compared with the stored gem count. */
    void UpdatePrice(int32_t price);
    /** A cash price: compared with the balance (an equal balance can pay). */
    void UpdatePrice(MoneyValue price);
    /** The gem variant with `startPrice`; the coin-event listener of fixed-price buttons. */
    void UpdateWithStartPrice();

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    void SetActiveLook();
    void SetDisabledLook();
    void SetTextColors(engine::Color color);
    void Subscribe();
    void Unsubscribe();

    bool started_ = false;
    /** The wallet whose coin event we listen to, so we leave the same one. */
    engine::Handle<UiManager> subscribedTo_;
};

}  // namespace quill
