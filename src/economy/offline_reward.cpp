/** @file offline_reward.cpp Offline earnings. */
#include "economy/offline_reward.h"

#include <spdlog/spdlog.h>

#include "core/feature_hub.h"
#include "core/save_keys.h"
#include "core/saved_game.h"
#include "economy/costs_data.h"
#include "economy/ui_manager.h"
#include "platform/device/local_clock.h"

namespace quill {

bool OfflineReward::IsOpen() const {
    const ui::Canvas* c = window.Get();
    return c ? c->enabled() : false;
}

void OfflineReward::SetOpen(bool open) {
    if (ui::Canvas* c = window.Get()) c->SetEnabled(open);
}

void OfflineReward::Init() {
    SetOpen(false);
    const std::string stamp = save::Game().timers.ExitTime;
    if (stamp == "-1") return;
    if (!device::ParseTimeStamp(stamp)) {
        // A damaged stamp pays nothing; it is replaced so the next visit counts from now.
        spdlog::error("The saved exit time \"{}\" is not a time stamp; it is rewritten", stamp.substr(0, 40));
        OnDisableFunc();
        return;
    }
    Reward = CostsData::OfflineBonus();
    if (Reward.value <= 0) return;  // nothing earned, or a clock set back
    SetOpen(true);
    if (auto* o = RewardBut.Get()) o->SetActive(false);
    if (auto* o = RvRewardBut.Get()) o->SetActive(false);
    if (auto* o = SubRewardBut.Get()) o->SetActive(true);
    if (auto* t = SubRewardText.Get())
        t->text = CostsData::MoneyToString(UiManager::GetMultipliedMoney(Reward, 2));
}

void OfflineReward::RewardRv() {
    // Paid once: a second press after the window closed finds nothing to pay.
    if (!IsOpen()) return;
    hub::PlaySound(SoundCue::MoneySound);
    const MoneyValue amount = UiManager::GetMultipliedMoney(Reward, 2);
    if (UiManager* wallet = UiManager::instance.Get()) {
        wallet->AddCoinFunc(amount, false);
        wallet->AddXp(amount);
    }
    SetOpen(false);
}

void OfflineReward::OnDisableFunc() {
    save::Game().timers.ExitTime = device::TimeStampText(device::Clock().Now());
}

}  // namespace quill
