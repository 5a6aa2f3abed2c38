/** @file city_card.cpp City cards. */
#include "world/city_card.h"

#include <algorithm>

#include "core/save_keys.h"
#include "core/saved_game.h"
#include "economy/costs_data.h"
#include "economy/ui_manager.h"

namespace quill {

// Hides all three containers before choosing one, so a card that changes state never shows two at
// once. An index outside the cities leaves them all hidden and state_ as it was.
void City::UpdateCity() {
    for (auto* cont : {openedCont.Get(), closedCont.Get(), buyCont.Get()})
        if (cont) cont->SetActive(false);
    if (ind < 0 || ind >= keys::kCities) return;

    const save::City& city = save::CityAt(ind);
    // With 20 levels per city, city 3 stays closed at level 59 and turns to Buy at 60. City 0
    // needs level 0, so it is never closed.
    if (city.Opened != 1) {
        // A level never saved counts as 0 here.
        if (save::Game().player.Level.value_or(0) < ind * kLevelsPerCity) {
            state_ = State::Closed;
            if (auto* c = closedCont.Get()) c->SetActive(true);
            if (auto* t = closedText.Get()) t->SetParams({{"level", std::to_string(ind * kLevelsPerCity)}});
            return;
        }
        state_ = State::Buy;
        if (auto* c = buyCont.Get()) c->SetActive(true);
        if (auto* b = buyButton.Get()) b->UpdatePrice(CostsData::WorldUnlockPrice(ind));
        return;
    }

    state_ = State::Opened;
    if (auto* c = openedCont.Get()) c->SetActive(true);
    if (auto* t = income.Get()) {
        t->prefix = CostsData::MoneyToString(CostsData::WorldSecEarnings(ind)) + "/";
        t->Refresh();
    }
    for (int32_t t = 0; t < 5; ++t) {
        const int32_t p = city.Trail[t].Prestige;
        ui::Image* medal = prestigeMedals[static_cast<size_t>(t)].Get();
        // The empty check also keeps the index below from reaching -1.
        if (p < 1 || !medal || medals.empty()) continue;
        // A prestige beyond the pictures (a damaged save) shows the highest one.
        medal->art =
            medals[static_cast<size_t>(std::min<int32_t>(p, static_cast<int32_t>(medals.size())) - 1)];
        medal->gameObject().SetActive(true);
        medal->SetEnabled(true);
    }
}

void City::OnEnable() {
    UiManager* wallet = UiManager::instance.Get();
    if (!wallet) return;
    wallet->AddCoinAction.Add(this, nullptr, Life(), [this] { OnCoins(); });
    // Kept so that OnDisable unsubscribes from this same wallet, even if the instance has changed
    // since.
    subscribedTo_ = wallet;
}

void City::OnDisable() {
    if (UiManager* wallet = subscribedTo_.Get()) wallet->AddCoinAction.Remove(this, nullptr);
    subscribedTo_.Reset();
}

void City::OnCoins() {
    // Uses the state UpdateCity last chose: coins alone never turn a closed card into a buy card.
    if (state_ != State::Buy) return;
    if (auto* b = buyButton.Get()) b->UpdatePrice(CostsData::WorldUnlockPrice(ind));
}

}  // namespace quill
