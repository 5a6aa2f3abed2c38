/** @file free_price_label.h FreePriceLabel: a gem price that reads "FREE" while it costs nothing. */
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/ui/text.h"

namespace quill::scenes {

/**
 * Sits beside a gem price button and rewrites its price after the button has written it: a zero
 * price (the first prestige of the game) reads "FREE", and the gem icon beside it is hidden.
 */
class FreePriceLabel : public engine::Component {
  public:
    static constexpr const char* kFreeText = "FREE";

    ui::Text* price = nullptr;
    engine::GameObject* gemIcon = nullptr;

    void LateUpdate() override;
};

}  // namespace quill::scenes
