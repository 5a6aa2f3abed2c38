/** @file wallet_display.h The cash and gem counters of the scenes without a city HUD (map, shop). */
#pragma once

#include <string>

#include "platform/engine/component.h"

namespace quill {

namespace ui {
class Text;
}

/** Shows the balance and the gems, refreshed through the wallet's coin event. */
class WalletDisplay : public engine::Component {
  public:
    ui::Text* MoneyText = nullptr;
    ui::Text* GemsText = nullptr;

    void OnEnable() override;
    void OnDisable() override;
    void Refresh();
};

}  // namespace quill
