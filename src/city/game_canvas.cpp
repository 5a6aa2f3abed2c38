/** @file game_canvas.cpp The city HUD. */
#include "city/game_canvas.h"

#include <cmath>

#include "economy/costs_data.h"
#include "core/save_keys.h"
#include "economy/ui_manager.h"
#include "platform/store/save_store.h"
#include "platform/engine/game_object.h"
#include "platform/ui/text.h"
#include "platform/engine/process_values.h"

namespace quill {

// Back to its program-start value with every other process-wide value.
[[maybe_unused]] static const bool registeredReset = engine::ProcessValues::Register([] { GameCanvas::instance.Reset(); });

void GameCanvas::Awake() {
    instance = this;
    hub::AttachHud(this);
}

void GameCanvas::OnEnable() {
    if (UiManager* wallet = UiManager::instance.Get())
        engine::Listen<&GameCanvas::UpdateCoins>(wallet->AddCoinAction, this);
    UpdateMultipliers();
    UpdateOverallProfit();
    UpdateCoins();
    OnEnableBonuses();
}

void GameCanvas::UpdateOverallProfit() {
    auto& store = store::Active();
    const float p = store.GetFloat(keys::OverallProfit, 1.0f);
    const float m = store.GetFloat(keys::Multiplier, 0.0f);
    OveralProfitBonus = p;
    if (m != 0.0f) OveralProfitBonus = p * m;
    const bool badge = p + m != 1.0f;
    OveralProfitBonus = OveralProfitBonus * 2.0f;
    if (OverallProfitText) {
        OverallProfitText->text = ProfitBadgeText(OveralProfitBonus);
        if (engine::GameObject* holder = OverallProfitText->gameObject().parent()) holder->SetActive(badge);
    }
}

std::string GameCanvas::ProfitBadgeText(float bonus) {
    // In single precision, as the factor itself is: 2.04f × 100 gives exactly 204.
    const float scaled = bonus * 100.0f;
    // Only a damaged "OverallProfit" goes beyond what 64 bits hold; it shows as the largest figure.
    constexpr float kLimit = 9.0e18f;
    const int64_t hundredths = !std::isfinite(scaled) ? 0
                               : scaled >= kLimit     ? static_cast<int64_t>(kLimit)
                               : scaled <= -kLimit    ? -static_cast<int64_t>(kLimit)
                                                      : static_cast<int64_t>(scaled);
    const int64_t magnitude = hundredths < 0 ? -hundredths : hundredths;
    std::string text = std::string(hundredths < 0 ? "x-" : "x") + std::to_string(magnitude / 100);
    const int64_t cents = magnitude % 100;
    if (cents != 0) {
        text += "." + std::to_string(cents / 10);
        if (cents % 10 != 0) text += std::to_string(cents % 10);
    }
    return text;
}

void GameCanvas::InfinityLevelEvent(const MoneyValue& Cost) {
    ++infinityLevelEvents;
    lastInfinityLevelCost = Cost;
}

void GameCanvas::OnDisable() {
    if (UiManager* wallet = UiManager::instance.Get())
        engine::Unlisten<&GameCanvas::UpdateCoins>(wallet->AddCoinAction, this);
    OnDisableBonuses();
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
    if (MoneyText) MoneyText->text = CostsData::GetMoneyString();
    UpdateGems();
}

void GameCanvas::UpdateGems() {
    if (GemsText) GemsText->text = CostsData::MoneyToString(store::Active().GetInt(keys::Gems, 0));
}

}  // namespace quill
