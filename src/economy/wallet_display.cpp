/** @file wallet_display.cpp Cash and gem counters. */
#include "economy/wallet_display.h"

#include "core/save_keys.h"
#include "core/saved_game.h"
#include "economy/costs_data.h"
#include "economy/ui_manager.h"
#include "platform/ui/text.h"

namespace quill {

void WalletDisplay::OnEnable() {
    if (UiManager* wallet = UiManager::instance.Get())
        engine::Listen<&WalletDisplay::Refresh>(wallet->AddCoinAction, this);
    // The event announces later coin changes, so the counters are filled once here with what the
    // player already holds.
    Refresh();
}

void WalletDisplay::OnDisable() {
    if (UiManager* wallet = UiManager::instance.Get())
        engine::Unlisten<&WalletDisplay::Refresh>(wallet->AddCoinAction, this);
}

void WalletDisplay::Refresh() {
    if (MoneyText) MoneyText->text = CostsData::GetMoneyString();
    // Gems pass through the money formatter, so both counters share one notation. Either text may
    // be left unbound.
    if (GemsText) GemsText->text = CostsData::MoneyToString(save::Game().player.Gems);
}

}  // namespace quill
