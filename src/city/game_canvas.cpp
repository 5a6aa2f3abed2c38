/** @file game_canvas.cpp The city HUD. */
#include "city/game_canvas.h"

#include "economy/costs_data.h"
#include "economy/save_keys.h"
#include "economy/ui_manager.h"
#include "platform/store/save_store.h"
#include "scenes/hud_text.h"

namespace quill {

void GameCanvas::Awake() { instance = this; }

void GameCanvas::OnEnable() {
    if (UiManager* wallet = UiManager::instance.Get()) engine::Listen<&GameCanvas::UpdateCoins>(wallet->AddCoinAction, this);
    UpdateMultipliers();
    UpdateCoins();
}

void GameCanvas::OnDisable() {
    if (UiManager* wallet = UiManager::instance.Get())
        engine::Unlisten<&GameCanvas::UpdateCoins>(wallet->AddCoinAction, this);
}

void GameCanvas::UpdateMultipliers() {
    const int32_t w = UiManager::worldInd;
    if (w < 0 || w >= keys::kCities) return;
    auto& store = store::Active();
    const int32_t speed = store.GetInt(keys::CityRef(w, keys::CityField::Speed), 1);
    const int32_t income = store.GetInt(keys::CityRef(w, keys::CityField::IncomeMultiplier), 1);
    UiManager::SpeedMultiplaier = 1.0f + 0.5f * static_cast<float>(speed - 1);
    UiManager::IncomeMultiplaier = static_cast<float>(income);
}

void GameCanvas::UpdateCoins() {
    moneyText = CostsData::GetMoneyString();
    scenes::SetHudText(MoneyText, moneyText);
}

}  // namespace quill
