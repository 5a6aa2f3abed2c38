/** @file city_card.h City: one city's card on the world map (opened, closed, or ready to buy). */
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/game_rules.h"
#include "economy/button_setup.h"
#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/handle.h"
#include "platform/l10n/localized_text.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace quill {

class UiManager;

/**
 * Holds no state of its own: UpdateCity recomputes the card from the saved game. City `ind`
 * can be bought from level ind × 20; its price button is usable only while the balance covers
 * the unlock price.
 */
class City : public engine::Component {
  public:
    static constexpr int32_t kLevelsPerCity = rules::kLevelsPerCity;

    // --- Scene data ---
    int32_t ind = 0;
    engine::Handle<engine::GameObject> openedCont;
    engine::Handle<engine::GameObject> closedCont;
    engine::Handle<engine::GameObject> buyCont;
    std::array<engine::Handle<ui::Image>, 5> prestigeMedals;
    /** The medal picture of each prestige level (index = level − 1). */
    std::vector<std::string> medals;
    /** Income per second: the amount, "/" and the short word for second. */
    engine::Handle<l10n::LocalizedText> income;
    engine::Handle<ui::Text> buyPrice;
    engine::Handle<ButtonSetup> buyButton;
    /** "Opens at level N" on a closed card (optional). */
    engine::Handle<l10n::LocalizedText> closedText;

    enum class State { Opened, Closed, Buy };
    State state() const { return state_; }

    void UpdateCity();

    void Start() override { UpdateCity(); }
    void OnEnable() override;
    void OnDisable() override;

  private:
    /** A buy card re-checks its price when money arrives, so the button lights up as soon as it can pay. */
    void OnCoins();
    State state_ = State::Closed;
    engine::Handle<UiManager> subscribedTo_;
};

}  // namespace quill
