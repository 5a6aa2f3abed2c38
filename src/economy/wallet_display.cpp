/** @file wallet_display.cpp Cash and gem counters. */
#include "economy/wallet_display.h"

#include "core/save_keys.h"
#include "economy/costs_data.h"
#include "economy/ui_manager.h"
#include "platform/store/save_store.h"
#include "platform/ui/text.h"

namespace quill {

// Fills the cash and gem texts once on enable and again on each coin event, while OnDisable drops
// the subscription made here. A gem change that raises no coin event stays unseen until the next
// refresh.
void WalletDisplay::OnEnable() {
    if (UiManager* wallet = UiManager::instance.Get())
        engine::Listen<&WalletDisplay::Refresh>(wallet->AddCoinAction, this);
    Refresh();
}

void WalletDisplay::OnDisable() {
    if (UiManager* wallet = UiManager::instance.Get())
        engine::Unlisten<&WalletDisplay::Refresh>(wallet->AddCoinAction, this);
}

void WalletDisplay::Refresh() {
    if (MoneyText) MoneyText->text = CostsData::GetMoneyString();
    if (GemsText) GemsText->text = CostsData::MoneyToString(store::Active().GetInt(keys::Gems, 0));
}

}  // namespace quill
