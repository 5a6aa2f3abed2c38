/** @file shop.cpp The gem shop's offers, reward windows and multiplier lock. */
#include "world/shop.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <vector>

#include "city/shop_multiplier_clock.h"
#include "core/analytics_events.h"
#include "core/feature_hub.h"
#include "core/game_rules.h"
#include "core/save_keys.h"
#include "core/saved_game.h"
#include "economy/costs_data.h"
#include "economy/ui_manager.h"
#include "platform/engine/event.h"
#include "platform/engine/game_object.h"
#include "platform/engine/time.h"
#include "platform/ui/pop_animation.h"
#include "platform/ui/text.h"

namespace quill {

namespace {

// Sells cash packs and timed income multipliers for gems. Start prices the packs from the income
// at that moment and follows the wallet's coin event, which redraws the balances. Both purchases
// take the same path: find the offer's slot, take the gems through SpendGems, and only then open
// the reward window and hand over what was bought. MultiplierTime mirrors the multiplier's clock:
// UpdateMultiplierLock refreshes it, and Update counts down while it is positive. Scene parts are
// tested for null before use, so a shop built without some of them still sells.
void SetShopItemShown(engine::GameObject* o, bool shown) {
    if (o && o->activeSelf() != shown) o->SetActive(shown);
}

// The match is exact, which works because the offers' values (0.5, 1, 1.5, 2 and 3) all have exact
// float forms. Among the pack days, 3 gives slot 2, while 2 gives nullopt.
template <size_t N>
std::optional<size_t> SlotOf(const std::array<float, N>& table, float value) {
    for (size_t k = 0; k < N; ++k)
        if (table[k] == value) return k;
    return std::nullopt;
}

}  // namespace

std::optional<size_t> Shop::PackSlot(float forDays) { return SlotOf(kPackDays, forDays); }
std::optional<size_t> Shop::MultiplierSlot(float multiplier) { return SlotOf(kMultipliers, multiplier); }

// Any slot above 1 falls through to the third pack, so the slot has to come from PackSlot or from
// a loop over kOffers.
const MoneyValue& Shop::PackReward(size_t slot) const {
    return slot == 0 ? tempSum1 : slot == 1 ? tempSum2 : tempSum3;
}

MoneyValue Shop::IncomePerSecond() {
    std::vector<MoneyValue> perSecond;
    for (int32_t w = 0; w < rules::kCities; ++w)
        if (save::CityAt(w).Opened == 1) perSecond.push_back(CostsData::WorldSecEarnings(w));
    return RankBucketSum(perSecond);
}

void Shop::Start() {
    if (UiManager* wallet = UiManager::instance.Get()) {
        engine::Listen<&Shop::RefreshTop>(wallet->AddCoinAction, this);
        // Remembered so that OnDestroy unlistens from this very wallet, even if
        // UiManager::instance has changed by then.
        listeningTo_ = wallet;
    }
    UpdateMultiplierLock();
    RefreshTop();
    // One reading of the income prices all three packs, so they stay in step with each other:
    // 43200, 86400 and 259200 seconds at the same rate.
    const MoneyValue income = IncomePerSecond();
    tempSum1 = UiManager::GetMultipliedMoney(income, kPackSeconds[0]);
    tempSum2 = UiManager::GetMultipliedMoney(income, kPackSeconds[1]);
    tempSum3 = UiManager::GetMultipliedMoney(income, kPackSeconds[2]);
    for (size_t k = 0; k < kOffers; ++k)
        if (CashRewards[k]) CashRewards[k]->text = CostsData::MoneyToString(PackReward(k));
}

void Shop::OnDestroy() {
    if (UiManager* wallet = listeningTo_.Get())
        engine::Unlisten<&Shop::RefreshTop>(wallet->AddCoinAction, this);
    listeningTo_.Reset();
}

void Shop::RefreshTop() {
    if (TopCash) TopCash->text = CostsData::GetMoneyString();
    if (TopGems) TopGems->text = CostsData::MoneyToString(save::Game().player.Gems);
}

bool Shop::SpendGems(int32_t cost) {
    UiManager* wallet = UiManager::instance.Get();
    if (!wallet) {
        spdlog::error("The gem shop has no wallet; nothing was bought");
        return false;
    }
    const int32_t gems = save::Game().player.Gems;
    // A price equal to the balance passes: 750 gems buy the 750-gem pack and leave none.
    if (gems < cost) {
        spdlog::info("A purchase of {} gems was refused: the player has {}", cost, gems);
        return false;
    }
    // The wallet counts the SpendGems mission point and raises the coin event at once, so every
    // gem price button in the shop re-checks its price before the next press can reach it.
    wallet->RemoveGemsFunc(cost);
    return true;
}

void Shop::BuyCash(float forDays) {
    const std::optional<size_t> slot = PackSlot(forDays);
    if (!slot) {
        spdlog::error("BuyCash: there is no pack of {} days", forDays);
        return;
    }
    // Nothing is shown or paid before this line, so a refused purchase leaves the reward window
    // shut. For forDays 1 the slot is 1, the cost 1400 gems and the pay 86400 seconds of income.
    if (!SpendGems(kPackCosts[*slot])) return;
    hub::PlaySound(SoundCue::MoneySound);
    SetShopItemShown(CashRewardGO, true);
    if (CashRewardAnim) CashRewardAnim->Play();
    for (size_t k = 0; k < kOffers; ++k) SetShopItemShown(CashDescriptions[k], k == *slot);
    const MoneyValue reward = PackReward(*slot);
    const std::string rewardText = CostsData::MoneyToString(reward);
    if (CashRewardText) CashRewardText->text = rewardText;
    // SpendGems returns true only when it found a wallet, so the instance is used here without
    // another test.
    UiManager::instance->AddCoinFunc(reward.value, reward.rank, false);
    RefreshTop();
    AnalyticsEvents::ReportBoughtCash(forDays, rewardText);
}

void Shop::BuyMultiplier(float multiplier) {
    const std::optional<size_t> slot = MultiplierSlot(multiplier);
    if (!slot) {
        spdlog::error("BuyMultiplier: there is no x{} multiplier", multiplier);
        return;
    }
    // The lock covers the offers while one runs; a press that got past it buys nothing either,
    // or a second multiplier would replace the first and its gems would be lost.
    UpdateMultiplierLock();
    if (MultiplierTime > 0.0f) {
        spdlog::info("A multiplier was refused: one is running for {} more seconds", MultiplierTime);
        return;
    }
    if (!SpendGems(kMultiplierCosts[*slot])) return;
    hub::PlaySound(SoundCue::BoostSound);
    AnalyticsEvents::ReportBoughtBoost(multiplier);
    hub::PlaySound(SoundCue::ClickSound);
    SetShopItemShown(MultiplierGO, true);
    for (size_t k = 0; k < kOffers; ++k) {
        SetShopItemShown(MultiplierBigIcons[k], k == *slot);
        SetShopItemShown(MultiplierSmallIcons[k], k == *slot);
    }
    ShopMultiplierClock::Start(multiplier);
    RefreshTop();
    // Reads the time back from the clock just started. This puts up the lock and makes
    // MultiplierTime positive; without it Update would keep returning at its first line and the
    // timer would stand still.
    UpdateMultiplierLock();
}

void Shop::SkipBut(engine::GameObject* CurWindow) { SetShopItemShown(CurWindow, false); }

void Shop::UpdateMultiplierLock() {
    MultiplierTime = ShopMultiplierClock::SecondsLeft();
    SetShopItemShown(MultiplierLockGO, MultiplierTime > 0.0f);
    if (MultiplierTime > 0.0f) ShowTimer();
}

void Shop::ShowTimer() {
    // The cast drops the fraction, so 59.9 seconds left are shown as 59.
    if (MultiplierTextTimer)
        MultiplierTextTimer->text = ShopMultiplierClock::TimerText(static_cast<int32_t>(MultiplierTime));
}

void Shop::Update() {
    if (!(MultiplierTime > 0.0f)) return;
    const bool ended = ShopMultiplierClock::CountDown(MultiplierTime, engine::Time::deltaTime);
    ShowTimer();
    // UpdateMultiplierLock does not run every frame, so the lock has to be taken down here when
    // the clock reports the end.
    if (ended) SetShopItemShown(MultiplierLockGO, false);
}

}  // namespace quill
